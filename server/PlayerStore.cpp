/*
 * Keeps a player's own state in SQL tables: creation with the starter kit, currencies, the
 * collection, stamina, mails, and lookups of nicks and friends. Balances change in one UPDATE that
 * checks and writes together, while spending stamina first loads the player and then writes a new
 * time. Nothing here opens a transaction, so creating a player, which takes several inserts and
 * stops at the first failure, relies on its caller to undo the earlier ones. Stamina is not stored
 * as points but as the moment when it will be full again.
 */
#include "server/PlayerStore.h"

#include <algorithm>
#include <ctime>

#include "server/ArmyStore.h"

namespace server {

bool PlayerStore::exists(Database& db, int userId) {
    Statement q = db.prepare("SELECT 1 FROM players WHERE user_id = ?1");
    q.bind(1, userId);
    return q.step();
}

bool PlayerStore::create(ServerContext& ctx, int userId, std::int64_t now) {
    Database& db = ctx.db;
    // The nick stays NULL until one is chosen: the column is UNIQUE, and NULLs do not collide
    // there as empty texts would. A full time equal to now means full stamina from the start.
    Statement q = db.prepare(
        "INSERT INTO players(user_id, nick_name, golds, money, stamina_full_at) VALUES(?1, NULL, ?2, ?3, "
        "?4)");
    if (!q.bind(1, userId).bind(2, ctx.config.startGolds).bind(3, ctx.config.startMoney).bind(4, now).run())
        return false;
    // The player's row has to come first, because the collection rows refer to it.
    for (const auto& [id, quantity] : ctx.starter.collection())
        if (!addItems(db, userId, id, quantity)) return false;
    return ArmyStore::createArmies(db, userId, ctx.starter.army()) &&
           sendMail(db, userId, 0, kSystemSender,
                    "Welcome, commander! Your Training Army stands ready in the army editor.", now);
}

bool PlayerStore::sendMail(Database& db, int toId, int fromId, const std::string& fromName,
                           const std::string& text, std::int64_t now) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char date[32];
    // The date is UTC text cut to the minute, so now = 0 gives "1970-01-01 00:00".
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &parts);
    Statement q = db.prepare(
        "INSERT INTO mails(to_id, from_id, from_name, send_date, content) VALUES(?1, ?2, ?3, ?4, ?5)");
    return q.bind(1, toId).bind(2, fromId).bind(3, fromName).bind(4, date).bind(5, text).run();
}

std::optional<Player> PlayerStore::load(Database& db, int userId) {
    Statement q = db.prepare(
        "SELECT nick_name, golds, money, stamina_full_at, login_days, last_login_day FROM players "
        "WHERE user_id = ?1");
    q.bind(1, userId);
    if (!q.step()) return std::nullopt;
    Player p;
    p.userId = userId;
    p.nickName = q.text(0);
    p.golds = q.integer(1);
    p.money = q.integer(2);
    p.staminaFullAt = q.integer(3);
    p.loginDays = static_cast<int>(q.integer(4));
    p.lastLoginDay = static_cast<int>(q.integer(5));
    return p;
}

std::map<int, int> PlayerStore::collection(Database& db, int userId, bool* failed) {
    std::map<int, int> items;
    Statement q = db.prepare("SELECT def_id, quantity FROM collection WHERE user_id = ?1 ORDER BY def_id");
    q.bind(1, userId);
    while (q.step()) items[static_cast<int>(q.integer(0))] = static_cast<int>(q.integer(1));
    // The loop ends alike after the last row and on a read error; only this check tells them
    // apart. The flag is set but never cleared, so the caller starts it at false.
    if (failed && q.failed()) *failed = true;
    return items;
}

std::optional<std::string> PlayerStore::encodeCollection(Database& db, int userId) {
    bool failed = false;
    std::map<int, int> items = collection(db, userId, &failed);
    if (failed) return std::nullopt;
    // The count of different items comes first, then the quantity before the id: {3: 2, 7: 1}
    // becomes "2[C]2[M]3[C]1[M]7".
    std::string out = std::to_string(items.size());
    for (const auto& [id, quantity] : items)
        out += "[C]" + std::to_string(quantity) + "[M]" + std::to_string(id);
    return out;
}

bool PlayerStore::addItems(Database& db, int userId, int defId, int count) {
    // The quantity is clamped to 0 through 2000000000 instead of being refused: 3 held with a
    // count of -5 leaves 0 and still succeeds. A caller that takes items away must check the stock
    // itself.
    Statement q = db.prepare(
        "INSERT INTO collection(user_id, def_id, quantity) VALUES(?1, ?2, CASE WHEN ?3 > 0 THEN ?3 ELSE 0 "
        "END) "
        "ON CONFLICT(user_id, def_id) DO UPDATE SET quantity = CASE WHEN collection.quantity + ?3 < 0 THEN 0 "
        "WHEN collection.quantity + ?3 > 2000000000 THEN 2000000000 ELSE collection.quantity + ?3 END");
    return q.bind(1, userId).bind(2, defId).bind(3, count).run();
}

bool PlayerStore::addGolds(Database& db, int userId, std::int64_t delta) {
    // The WHERE clause refuses an overdraft: a balance of 100 with a delta of -150 matches no row.
    Statement q = db.prepare(
        "UPDATE players SET golds = CASE WHEN golds + ?2 > 2000000000 THEN 2000000000 ELSE golds + ?2 END "
        "WHERE user_id = ?1 AND golds + ?2 >= 0");
    // A statement that matches no row still runs without error, so the change count is what
    // reports a short balance or an unknown player.
    return q.bind(1, userId).bind(2, delta).run() && db.changes() == 1;
}

bool PlayerStore::addMoney(Database& db, int userId, std::int64_t delta) {
    Statement q = db.prepare(
        "UPDATE players SET money = CASE WHEN money + ?2 > 2000000000 THEN 2000000000 ELSE money + ?2 END "
        "WHERE user_id = ?1 AND money + ?2 >= 0");
    return q.bind(1, userId).bind(2, delta).run() && db.changes() == 1;
}

std::int64_t PlayerStore::secondsToFull(const Player& p, std::int64_t now) {
    return std::max<std::int64_t>(0, p.staminaFullAt - now);
}

bool PlayerStore::spendStamina(ServerContext& ctx, int userId, int points, std::int64_t now) {
    if (points <= 0) return true;
    std::optional<Player> p = load(ctx.db, userId);
    if (!p) return false;
    // At least one second per point; with 0 every cost would come to nothing and stamina would be
    // free.
    std::int64_t restore = std::max(ctx.config.staminaRestoreSeconds, 1);
    // With 300 seconds per point, a maximum of 20 and 600 seconds missing, spending 5 points gives
    // 2100 of 6000 and passes; spending 19 gives 6300 and is refused.
    std::int64_t missing = secondsToFull(*p, now) + points * restore;
    if (missing > ctx.config.maxStamina * restore) return false;
    Statement q = ctx.db.prepare("UPDATE players SET stamina_full_at = ?2 WHERE user_id = ?1");
    return q.bind(1, userId).bind(2, now + missing).run();
}

std::optional<int> PlayerStore::userIdOfNick(Database& db, const std::string& nickName) {
    Statement q = db.prepare("SELECT user_id FROM players WHERE nick_name = ?1");
    q.bind(1, nickName);
    if (!q.step()) return std::nullopt;
    return static_cast<int>(q.integer(0));
}

std::string PlayerStore::shownName(const std::string& nickName, std::int64_t userId) {
    return nickName.empty() ? "Player " + std::to_string(userId) : nickName;
}

bool PlayerStore::areFriends(Database& db, int userId, int otherId) {
    // Friendship is looked up in one direction only; the reverse row is a separate question.
    Statement q = db.prepare("SELECT 1 FROM friends WHERE user_id = ?1 AND friend_id = ?2");
    q.bind(1, userId).bind(2, otherId);
    return q.step();
}

}  // namespace server
