#pragma once
// Game sessions: login.php opens one per player and so ends the one before; every other game
// script names the player and shows his token. The caller holds the database lock.
#include <cstdint>
#include <string>

#include "server/Database.h"

namespace server {

class SessionStore {
public:
    // A new token for the player, replacing any earlier one; empty if it could not be stored.
    static std::string open(Database& db, int userId, std::int64_t expiresAt);
    // *failed is set when the session could not be read (the token is then not judged).
    static bool check(Database& db, int userId, const std::string& token, std::int64_t now,
                      bool* failed = nullptr);
};

}  // namespace server
