#pragma once
// A player's own values on the game server: currencies, stamina, collection. The caller holds
// the database lock (and a transaction where several changes belong together).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/ServerContext.h"

namespace server {

struct Player {
    int userId = 0;
    std::string nickName;
    std::int64_t golds = 0;
    std::int64_t money = 0;
    std::int64_t staminaFullAt = 0;
    int loginDays = 0;
    int lastLoginDay = -1;
};

class PlayerStore {
public:
    // The name the server's own mails are signed with; no player may take it.
    static constexpr const char* kSystemSender = "Quartermaster";

    static bool exists(Database& db, int userId);
    // A new player with the starter kit, full stamina and the starting currencies.
    static bool create(ServerContext& ctx, int userId, std::int64_t now);
    static std::optional<Player> load(Database& db, int userId);

    static std::map<int, int> collection(Database& db, int userId, bool* failed = nullptr);
    // The collection as the game reads it ("[C]" record).
    // The collection as the game reads it; nothing when it cannot be read.
    static std::optional<std::string> encodeCollection(Database& db, int userId);
    static bool addItems(Database& db, int userId, int defId, int count);
    // Adds delta (negative to spend); false without change when the balance would fall below 0.
    static bool addGolds(Database& db, int userId, std::int64_t delta);
    static bool addMoney(Database& db, int userId, std::int64_t delta);

    // Seconds until the stamina is full again, and the stamina a player has now.
    static std::int64_t secondsToFull(const Player& p, std::int64_t now);
    // Spends stamina points; false when there are not enough.
    static bool spendStamina(ServerContext& ctx, int userId, int points, std::int64_t now);
    // A mail in the player's box; fromId 0 is the game itself.
    static bool sendMail(Database& db, int toId, int fromId, const std::string& fromName,
                         const std::string& text, std::int64_t now);
    static std::optional<int> userIdOfNick(Database& db, const std::string& nickName);
    // The name other players see: the nick, or "Player <id>" for a player who has chosen none.
    static std::string shownName(const std::string& nickName, std::int64_t userId);
    // Whether otherId is on userId's friend list.
    static bool areFriends(Database& db, int userId, int otherId);
};

}  // namespace server
