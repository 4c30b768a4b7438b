#pragma once
// Failed logins counted per account and per address in the database, so that every server
// process on it sees the same counts. An attempt is counted before its password is checked and
// taken back when it succeeds: guesses sent at once cannot slip past the limit together.
#include <cstdint>
#include <string>

#include "server/Database.h"

namespace server {

class ServerContext;

class LoginLimiter {
public:
    // The refusal every script answers with while a limit holds.
    static const char* const kRefusal;

    // userId may be -1 (no such account: only the address is counted). The caller holds the
    // database lock. False when a limit is reached: the attempt is then refused, not counted.
    static bool begin(ServerContext& ctx, int userId, const std::string& address, std::int64_t now);
    // The attempt succeeded: it no longer counts. The caller holds the database lock.
    static void succeeded(ServerContext& ctx, int userId, const std::string& address);
};

}  // namespace server
