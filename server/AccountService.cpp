#include "server/AccountService.h"

#include <optional>

#include "server/Answers.h"
#include "server/LoginLimiter.h"
#include "server/Secrets.h"
#include "server/Transaction.h"

namespace server {

namespace {

// pwHash is empty when the row has no password, as with device accounts.
struct Account {
    int userId;
    std::string pwHash;
};

// The account, or nothing when there is none; *failed when it could not be read.
std::optional<Account> findAccount(Database& db, int kind, const std::string& account,
                                   bool* failed = nullptr) {
    Statement q = db.prepare("SELECT user_id, pw_hash FROM accounts WHERE kind = ?1 AND account = ?2");
    q.bind(1, kind).bind(2, account);
    bool found = q.step();
    if (failed) *failed = q.failed();
    if (!found) return std::nullopt;
    return Account{static_cast<int>(q.integer(0)), q.isNull(1) ? std::string() : q.text(1)};
}

// The new account's id; 0 when the name was taken meanwhile, -1 when it could not be stored.
int createAccount(Database& db, int kind, const std::string& account, const std::string& pwHash,
                  std::int64_t now) {
    Statement q = db.prepare(
        "INSERT INTO accounts(account, kind, pw_hash, created_at) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(kind, account) DO NOTHING");
    q.bind(1, account).bind(2, kind).bind(4, now);
    if (pwHash.empty())
        q.bindNull(3);
    else
        q.bind(3, pwHash);
    if (!q.run()) return -1;
    return db.changes() == 1 ? static_cast<int>(db.lastInsertId()) : 0;
}

// A new one-time password for the game login after a device login; the earlier one no longer works.
std::optional<std::string> grantDevice(Database& db, int userId, std::int64_t expiresAt) {
    std::string proof = Secrets::randomHex(16);
    Secrets::Digest d = Secrets::digest(proof);
    Statement q = db.prepare(
        "INSERT INTO device_grants(user_id, proof_digest, expires_at) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(user_id) DO UPDATE SET proof_digest = excluded.proof_digest, "
        "expires_at = excluded.expires_at");
    if (!q.bind(1, userId).bindBlob(2, d.data(), d.size()).bind(3, expiresAt).run()) return std::nullopt;
    return proof;
}

// The bytes are read as unsigned so that UTF-8 text passes: 0xC3 is 195 here, but as a signed char
// it would be -61 and count as a control character.
bool hasControl(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

engine::PlistValue userAnswer(int userId) {
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "user_id", userId);
    return d;
}

const char* const kWrongPassword = "The account name is taken or the password is wrong.";

}  // namespace

// The handlers capture this, so the service must live as long as the table can call them.
void AccountService::addTo(ScriptTable& table) {
    table.add("accountLogin.php", false, [this](const ScriptRequest& r) { return accountLogin(r); });
    table.add("verifyLogin.php", false, [this](const ScriptRequest& r) { return verifyLogin(r); });
    table.add("getOrderId.php", false, [this](const ScriptRequest& r) { return getOrderId(r); });
    table.add("paymentCallBack.php", false, [this](const ScriptRequest& r) { return paymentCallBack(r); });
    // Known to the game's channel but never sent by it; the local server takes no payment this way.
    for (const char* name : {"silverShellPaymentCallBack.php", "IAP.php"})
        table.add(name, false,
                  [](const ScriptRequest&) { return Answers::error("This payment path is closed."); });
}

engine::PlistValue AccountService::accountLogin(const ScriptRequest& r) {
    const std::string* account = r.form.text("account");
    const std::string* password = r.form.text("pass_word");
    if (!account || !password || account->size() > kMaxAccount || password->size() > kMaxPassword ||
        hasControl(*account))
        return Answers::error(Answers::kMalformed);
    if (account->empty()) return Answers::error("An account name is needed.");

    if (password->empty()) {
        // A device login: the device id alone names the account. The game login that follows needs
        // the one-time password answered here, so a user id alone opens no one's account.
        auto lock = ctx_.db.lock();
        Transaction t(ctx_.db);
        if (!t.active()) return Answers::error(Answers::kStorage);
        bool failed = false;
        std::optional<Account> found = findAccount(ctx_.db, kDevice, *account, &failed);
        if (failed) return Answers::error(Answers::kStorage);
        int id = found ? found->userId : createAccount(ctx_.db, kDevice, *account, "", r.now);
        if (id <= 0) return Answers::error(Answers::kStorage);
        std::optional<std::string> proof = grantDevice(ctx_.db, id, r.now + ctx_.config.deviceGrantSeconds);
        if (!proof || !t.commit()) return Answers::error(Answers::kStorage);
        engine::PlistValue d = userAnswer(id);
        Answers::put(d, "pass_word", *proof);
        return d;
    }

    std::optional<Account> found;
    std::optional<LoginLimiter::Attempt> attempt;
    {
        auto lock = ctx_.db.lock();
        bool failed = false;
        found = findAccount(ctx_.db, kTyped, *account, &failed);
        // Not knowing whether the name exists is no reason to register it.
        if (failed) return Answers::error(Answers::kStorage);
        if (found) {
            attempt.emplace(ctx_.logins.begin(ctx_.db, found->userId, r.address, r.now));
            if (!attempt->allowed()) return Answers::error(LoginLimiter::kRefusal);
        }
    }
    if (found) {
        if (ctx_.secrets.verifyPassword(found->pwHash, *password)) return userAnswer(found->userId);
        auto lock = ctx_.db.lock();
        attempt->failed(ctx_.db, r.now);
        return Answers::error(kWrongPassword);
    }
    // Registration: the window sends the same script, and a new name creates the account.
    std::string hash = ctx_.secrets.hashPassword(*password);
    if (hash.empty()) return Answers::error(Answers::kStorage);
    auto lock = ctx_.db.lock();
    int id = createAccount(ctx_.db, kTyped, *account, hash, r.now);
    if (id < 0) return Answers::error(Answers::kStorage);
    if (id == 0) return Answers::error(kWrongPassword);  // registered by someone else meanwhile
    return userAnswer(id);
}

engine::PlistValue AccountService::verifyLogin(const ScriptRequest& r) {
    const std::string* user = r.form.text("userId");
    const std::string* channel = r.form.text("channel");
    const std::string* token = r.form.text("token");
    const std::string* product = r.form.text("productCode");
    if (!user || !channel || !token || !product || user->empty() || channel->empty() || token->empty() ||
        user->size() > 64 || channel->size() > 32 || hasControl(*user) || hasControl(*channel))
        return Answers::error(Answers::kMalformed);
    // Only the channel can tell a real token from a forged one; without a way to ask it, no
    // channel login is taken. Each verification gives the game a fresh password for login.php.
    if (!ctx_.config.channelVerifier) return Answers::error("Channel logins are not taken here.");
    if (!ctx_.config.channelVerifier(*user, *channel, *token, *product))
        return Answers::error("The channel did not confirm this login.");
    std::string name = *channel + ":" + *user;
    std::string password = Secrets::randomHex(16);
    std::string hash = ctx_.secrets.hashPassword(password);
    if (hash.empty()) return Answers::error(Answers::kStorage);
    auto lock = ctx_.db.lock();
    // Found or made in one write transaction: two servers verifying the same channel user at once
    // must end with one account.
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    bool failed = false;
    std::optional<Account> found = findAccount(ctx_.db, kChannel, name, &failed);
    if (failed) return Answers::error(Answers::kStorage);
    int id = -1;
    if (found) {
        Statement q = ctx_.db.prepare("UPDATE accounts SET pw_hash = ?2 WHERE user_id = ?1");
        if (q.bind(1, found->userId).bind(2, hash).run()) id = found->userId;
    } else {
        id = createAccount(ctx_.db, kChannel, name, hash, r.now);
    }
    if (id <= 0 || !t.commit()) return Answers::error(Answers::kStorage);
    engine::PlistValue d = userAnswer(id);
    Answers::put(d, "pass_word", password);
    return d;
}

engine::PlistValue AccountService::getOrderId(const ScriptRequest& r) {
    std::optional<std::int32_t> user = r.form.integer("user_id");
    if (!user) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    Statement known = ctx_.db.prepare("SELECT 1 FROM accounts WHERE user_id = ?1");
    known.bind(1, *user);
    if (!known.step()) return Answers::error("There is no such account.");
    std::string order = Secrets::randomHex(16);
    // No state is given, so the row takes the column's default; paymentCallBack accepts only
    // orders whose state is 0.
    Statement q = ctx_.db.prepare("INSERT INTO orders(order_id, user_id, created_at) VALUES(?1, ?2, ?3)");
    if (!q.bind(1, order).bind(2, *user).bind(3, r.now).run()) return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "order_id", order);
    return d;
}

// An empty configured secret turns this script off before any field is looked at.
engine::PlistValue AccountService::paymentCallBack(const ScriptRequest& r) {
    const std::string* order = r.form.text("order_id");
    const std::string* secret = r.form.text("secret");
    std::optional<std::int32_t> amount = r.form.integer("amount");
    if (ctx_.config.paymentSecret.empty()) return Answers::error("Payment notifications are not taken here.");
    if (!order || !secret || !amount || *amount <= 0) return Answers::error(Answers::kMalformed);
    if (!Secrets::equal(Secrets::digest(*secret), Secrets::digest(ctx_.config.paymentSecret)))
        return Answers::error("The notification is not signed.");
    auto lock = ctx_.db.lock();
    // The state test makes a repeated notification harmless: the first sets state to 1 and records
    // the amount, the second matches no row.
    Statement q = ctx_.db.prepare("UPDATE orders SET state = 1, gold = ?2 WHERE order_id = ?1 AND state = 0");
    if (!q.bind(1, *order).bind(2, *amount).run()) return Answers::error(Answers::kStorage);
    // An unknown order and one already settled both change no row and get the same answer.
    if (ctx_.db.changes() != 1) return Answers::error("There is no such open order.");
    return Answers::success("Payment recorded.");
}

}  // namespace server
