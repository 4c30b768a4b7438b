#pragma once
// Failed logins counted per account and per address. The counts live in the database, so that
// every server process on it sees them; logins still being checked count too (in this process),
// so that guesses sent at once cannot slip past the limit together. A login that succeeds writes
// nothing.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/Database.h"

namespace server {

struct ServerConfig;

class LoginLimiter {
public:
    // The refusal every script answers with while a limit holds.
    static const char* const kRefusal;

    explicit LoginLimiter(const ServerConfig& config) : config_(config) {}

    // One login being checked; it stops counting as such when it ends.
    class Attempt {
    public:
        Attempt(Attempt&& other) noexcept;
        ~Attempt();
        Attempt(const Attempt&) = delete;
        Attempt& operator=(const Attempt&) = delete;
        Attempt& operator=(Attempt&&) = delete;

        // False when a limit was reached: the login is to be refused unchecked.
        bool allowed() const { return limiter_ != nullptr; }
        // The password was wrong: counted for the account and the address. The caller holds the
        // database lock.
        void failed(Database& db, std::int64_t now);

    private:
        friend class LoginLimiter;
        Attempt(LoginLimiter* limiter, std::string user, std::string address)
            : limiter_(limiter), user_(std::move(user)), address_(std::move(address)) {}
        LoginLimiter* limiter_;
        std::string user_, address_;  // scopes; empty when not counted
    };

    // userId may be -1 (no such account: only the address is counted). The caller holds the
    // database lock.
    Attempt begin(Database& db, int userId, const std::string& address, std::int64_t now);

private:
    bool reached(Database& db, const std::string& scope, int limit, std::int64_t now);
    void leave(const std::string& scope);

    const ServerConfig& config_;
    std::mutex mutex_;
    std::map<std::string, int> checking_;  // logins of each scope being checked now
};

}  // namespace server
