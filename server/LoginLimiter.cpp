/*
 * Limits failed logins by adding two counts per scope: failures stored in the database and logins
 * being checked in this process. begin() refuses or returns an Attempt that holds a place in
 * checking_ for its account and address. failed() stores the failure, and the destructor gives the
 * places back. An Attempt points to its limiter, which must outlive it.
 */
#include "server/LoginLimiter.h"

#include "server/ServerConfig.h"
#include "server/Transaction.h"

namespace server {

namespace {

// Adds a failure to the scope's window, or starts a new window when the last one has passed.
bool count(Database& db, const std::string& scope, std::int64_t now, std::int64_t windowStart) {
    // With a window of 300 seconds and a first failure at 1000, one at 1200 compares 1000 > 900
    // and adds to the count; one at 1300 compares 1000 > 1000 and starts again at 1.
    Statement q = db.prepare(
        "INSERT INTO login_failures(scope, window_start, failures) VALUES(?1, ?2, 1) "
        "ON CONFLICT(scope) DO UPDATE SET "
        "failures = CASE WHEN login_failures.window_start > ?3 THEN login_failures.failures + 1 ELSE 1 END, "
        "window_start = CASE WHEN login_failures.window_start > ?3 THEN login_failures.window_start ELSE ?2 "
        "END");
    return q.bind(1, scope).bind(2, now).bind(3, windowStart).run();
}

}  // namespace

const char* const LoginLimiter::kRefusal = "Too many failed logins. Try again in a few minutes.";

bool LoginLimiter::reached(Database& db, const std::string& scope, int limit, std::int64_t now) {
    Statement q = db.prepare("SELECT failures FROM login_failures WHERE scope = ?1 AND window_start > ?2");
    q.bind(1, scope).bind(2, now - config_.loginWindowSeconds);
    std::int64_t failures = q.step() ? q.integer(0) : 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = checking_.find(scope);
    // With a limit of 5, three stored failures and two logins being checked already refuse the
    // next.
    return failures + (it == checking_.end() ? 0 : it->second) >= limit;
}

LoginLimiter::Attempt LoginLimiter::begin(Database& db, int userId, const std::string& address,
                                          std::int64_t now) {
    std::string user = userId > 0 ? "user:" + std::to_string(userId) : std::string();
    std::string from = address.empty() ? std::string() : "address:" + address;
    if ((!from.empty() && reached(db, from, config_.maxFailedLoginsPerAddress, now)) ||
        (!user.empty() && reached(db, user, config_.maxFailedLoginsPerAccount, now)))
        return Attempt(nullptr, {}, {});
    // mutex_ was released after the checks above; the database lock held by the caller keeps
    // another begin() from slipping in between.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& scope : {user, from})
        if (!scope.empty()) ++checking_[scope];
    return Attempt(this, std::move(user), std::move(from));
}

void LoginLimiter::leave(const std::string& scope) {
    if (scope.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = checking_.find(scope);
    if (it != checking_.end() && --it->second <= 0) checking_.erase(it);
}

LoginLimiter::Attempt::Attempt(Attempt&& other) noexcept
    : limiter_(other.limiter_), user_(std::move(other.user_)), address_(std::move(other.address_)) {
    // The emptied source must not give the places back a second time.
    other.limiter_ = nullptr;
}

LoginLimiter::Attempt::~Attempt() {
    if (!limiter_) return;
    limiter_->leave(user_);
    limiter_->leave(address_);
}

void LoginLimiter::Attempt::failed(Database& db, std::int64_t now) {
    if (!limiter_) return;
    const std::int64_t windowStart = now - limiter_->config_.loginWindowSeconds;
    Transaction t(db);
    bool counted = t.active();
    // Both scopes are counted in one transaction, or neither is.
    for (const std::string* scope : {&user_, &address_})
        if (counted && !scope->empty()) counted = count(db, *scope, now, windowStart);
    if (counted) t.commit();
}

}  // namespace server
