#include "server/LoginLimiter.h"

#include "server/ServerContext.h"
#include "server/Transaction.h"

namespace server {

namespace {

std::string userScope(int userId) {
    return "user:" + std::to_string(userId);
}

std::string addressScope(const std::string& address) {
    return "address:" + address;
}

// Failures in the scope's current window; a window that has passed counts nothing.
std::int64_t failures(Database& db, const std::string& scope, std::int64_t windowStart) {
    Statement q = db.prepare("SELECT failures FROM login_failures WHERE scope = ?1 AND window_start > ?2");
    q.bind(1, scope).bind(2, windowStart);
    return q.step() ? q.integer(0) : 0;
}

bool count(Database& db, const std::string& scope, std::int64_t now, std::int64_t windowStart) {
    Statement q = db.prepare(
        "INSERT INTO login_failures(scope, window_start, failures) VALUES(?1, ?2, 1) "
        "ON CONFLICT(scope) DO UPDATE SET "
        "failures = CASE WHEN login_failures.window_start > ?3 THEN login_failures.failures + 1 ELSE 1 END, "
        "window_start = CASE WHEN login_failures.window_start > ?3 THEN login_failures.window_start ELSE ?2 "
        "END");
    return q.bind(1, scope).bind(2, now).bind(3, windowStart).run();
}

void uncount(Database& db, const std::string& scope) {
    Statement q =
        db.prepare("UPDATE login_failures SET failures = failures - 1 WHERE scope = ?1 AND failures > 0");
    q.bind(1, scope).run();
}

}  // namespace

const char* const LoginLimiter::kRefusal = "Too many failed logins. Try again in a few minutes.";

bool LoginLimiter::begin(ServerContext& ctx, int userId, const std::string& address, std::int64_t now) {
    const ServerConfig& c = ctx.config;
    const std::int64_t windowStart = now - c.loginWindowSeconds;
    if (!address.empty() &&
        failures(ctx.db, addressScope(address), windowStart) >= c.maxFailedLoginsPerAddress)
        return false;
    if (userId > 0 && failures(ctx.db, userScope(userId), windowStart) >= c.maxFailedLoginsPerAccount)
        return false;
    Transaction t(ctx.db);
    bool counted = t.active() &&
                   (address.empty() || count(ctx.db, addressScope(address), now, windowStart)) &&
                   (userId <= 0 || count(ctx.db, userScope(userId), now, windowStart));
    // A count that cannot be stored does not lock the player out.
    if (counted) t.commit();
    return true;
}

void LoginLimiter::succeeded(ServerContext& ctx, int userId, const std::string& address) {
    Transaction t(ctx.db);
    if (!t.active()) return;
    if (!address.empty()) uncount(ctx.db, addressScope(address));
    if (userId > 0) uncount(ctx.db, userScope(userId));
    t.commit();
}

}  // namespace server
