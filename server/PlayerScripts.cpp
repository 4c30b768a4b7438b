/*
 * Answers the player's scripts for login, item collection, nick name, gift codes and payment
 * credit. Each handler checks the form first, then takes the database lock, and those that grant
 * or change something for a player commit it in one Transaction, so that an early return leaves it
 * uncommitted. login() is the longest path: it passes the LoginLimiter, verifies the password,
 * creates the player at the first login and opens the session whose token it returns.
 */
#include "server/PlayerScripts.h"

#include "server/AccountService.h"
#include "server/Answers.h"
#include "server/LoginLimiter.h"
#include "server/PlayerStore.h"
#include "server/SessionStore.h"
#include "server/Transaction.h"

namespace server {

namespace {

// A nick name as it may be shown to others: trimmed, without control characters.
std::optional<std::string> cleanNick(const std::string& typed) {
    // Only blanks at the ends are trimmed: "  Ann " has its first letter at 2 and its last at 4,
    // which gives "Ann". Text of blanks alone is refused.
    std::size_t a = typed.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    std::string nick = typed.substr(a, typed.find_last_not_of(' ') - a + 1);
    if (nick.size() > PlayerScripts::kMaxNickBytes) return std::nullopt;
    // The bytes must be read as unsigned: where char is signed, the bytes of letters beyond ASCII
    // would be negative and count as control characters.
    for (unsigned char c : nick)
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    return nick;
}

// The letters and digits of a name in lower case, digits read as the letters they resemble, so
// that "Quarter Master", "QUARTERMASTER" and "Qu4rtermaster" all read alike.
std::string lookalike(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        switch (c) {
            case '0':
                c = 'o';
                break;
            case '1':
            case '!':
            case '|':
                c = 'l';
                break;
            case '3':
                c = 'e';
                break;
            case '4':
            case '@':
                c = 'a';
                break;
            case '5':
            case '$':
                c = 's';
                break;
            case '7':
                c = 't';
                break;
            default:
                break;
        }
        // Blanks, punctuation and the remaining digits are dropped, while bytes from 0x80 up stay,
        // so names in other scripts do not shrink to nothing. An i becomes an l because 1 does:
        // "Adm1n" and "admin" both give "admln".
        if ((c >= 'a' && c <= 'z') || c >= 0x80) out.push_back(static_cast<char>(c == 'i' ? 'l' : c));
    }
    return out;
}

// Names that would pass for the game's own voice in a mail or a friend list.
bool reserved(const std::string& nick) {
    const std::string name = lookalike(nick);
    // The system sender's name is refused anywhere within a nick, the words below only as the
    // whole of it: "G M" is reserved, "Magma" is not. Both sides must go through lookalike() to
    // compare equal.
    if (name.find(lookalike(PlayerStore::kSystemSender)) != std::string::npos) return true;
    for (const char* word : {"system", "admin", "administrator", "gm", "gamemaster", "moderator", "support"})
        if (name == lookalike(word)) return true;
    return false;
}

}  // namespace

void PlayerScripts::addTo(ScriptTable& table) {
    // The handlers added with true rely on r.userId. The two added with false find the user
    // themselves, from the form or from the order.
    table.add("login.php", false, [this](const ScriptRequest& r) { return login(r); });
    table.add("getItemFavorites.php", true, [this](const ScriptRequest& r) { return itemFavorites(r); });
    table.add("createName.php", true, [this](const ScriptRequest& r) { return createName(r); });
    table.add("exchangeCode.php", true, [this](const ScriptRequest& r) { return exchangeCode(r); });
    table.add("syncPayment.php", false, [this](const ScriptRequest& r) { return syncPayment(r); });
}

engine::PlistValue PlayerScripts::login(const ScriptRequest& r) {
    std::optional<std::int32_t> userId = r.form.integer("user_id");
    const std::string* password = r.form.text("user_password");
    if (!userId || !password || password->size() > AccountService::kMaxPassword)
        return Answers::error(Answers::kMalformed);
    // An unknown account and a wrong password get the same words, so the answer does not tell
    // which ids exist.
    const char* refused = "The account or its password is not known.";

    int kind = -1;
    std::string hash;
    // Lives until the function returns, so this login still counts as being checked while the
    // database lock is released below.
    std::optional<LoginLimiter::Attempt> attempt;
    {
        auto lock = ctx_.db.lock();
        Statement q = ctx_.db.prepare("SELECT kind, pw_hash FROM accounts WHERE user_id = ?1");
        q.bind(1, *userId);
        bool known = q.step();
        // A failed query must not pass for an unknown account, or it would be counted as a failed
        // login.
        if (q.failed()) return Answers::error(Answers::kStorage);
        attempt.emplace(ctx_.logins.begin(ctx_.db, known ? *userId : -1, r.address, r.now));
        if (!attempt->allowed()) return Answers::error(LoginLimiter::kRefusal);
        if (!known) {
            attempt->failed(ctx_.db, r.now);
            return Answers::error(refused);
        }
        kind = static_cast<int>(q.integer(0));
        hash = q.isNull(1) ? std::string() : q.text(1);
    }
    bool verified = false;
    if (kind == AccountService::kDevice) {
        // The one-time password of the device login just before, used up here.
        auto lock = ctx_.db.lock();
        Secrets::Digest d = Secrets::digest(*password);
        // Deleting is the check itself: of two logins with the same password only one finds the
        // row, and changes() is 1 for that one alone. It comes before the transaction below, so
        // the grant stays used even when a later step fails.
        Statement q = ctx_.db.prepare(
            "DELETE FROM device_grants WHERE user_id = ?1 AND proof_digest = ?2 AND expires_at > ?3");
        verified = !password->empty() &&
                   q.bind(1, *userId).bindBlob(2, d.data(), d.size()).bind(3, r.now).run() &&
                   ctx_.db.changes() == 1;
    } else {
        // Runs without the database lock, so other requests need not wait for the password check.
        verified = ctx_.secrets.verifyPassword(hash, *password);
    }
    auto lock = ctx_.db.lock();
    if (!verified) {
        attempt->failed(ctx_.db, r.now);
        return Answers::error(refused);
    }
    // Declared after the lock, so it is destroyed first and ends while the lock is still held; the
    // other handlers keep the same order.
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    if (!PlayerStore::exists(ctx_.db, *userId) && !PlayerStore::create(ctx_, *userId, r.now))
        return Answers::error(Answers::kStorage);
    std::optional<Player> p = PlayerStore::load(ctx_.db, *userId);
    if (!p) return Answers::error(Answers::kStorage);
    int today = static_cast<int>(r.now / 86400);
    // Days are whole multiples of 86400 seconds: 172799 is day 1, 172800 day 2. Further logins on
    // one day leave the count as it is.
    if (p->lastLoginDay != today) {
        p->loginDays += 1;
        Statement q =
            ctx_.db.prepare("UPDATE players SET login_days = ?2, last_login_day = ?3 WHERE user_id = ?1");
        if (!q.bind(1, *userId).bind(2, p->loginDays).bind(3, today).run())
            return Answers::error(Answers::kStorage);
    }
    std::string token = SessionStore::open(ctx_.db, *userId, r.now + ctx_.config.tokenLifetimeSeconds);
    // The token is handed out only once the commit has made its session last.
    if (token.empty() || !t.commit()) return Answers::error(Answers::kStorage);

    engine::PlistValue d = Answers::empty();
    Answers::put(d, "nick_name", p->nickName);
    Answers::put(d, "golds", p->golds);
    Answers::put(d, "money", p->money);
    Answers::put(d, "max_stamina", ctx_.config.maxStamina);
    Answers::put(d, "second_of_full_stamina", PlayerStore::secondsToFull(*p, r.now));
    Answers::put(d, "stamina_restore_time", ctx_.config.staminaRestoreSeconds);
    Answers::put(d, "loginDay", p->loginDays);
    Answers::put(d, "cur_token", token);
    return d;
}

engine::PlistValue PlayerScripts::itemFavorites(const ScriptRequest& r) {
    auto lock = ctx_.db.lock();
    std::optional<std::string> collection = PlayerStore::encodeCollection(ctx_.db, r.userId);
    if (!collection) return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "itemFavorites", *collection);
    return d;
}

engine::PlistValue PlayerScripts::createName(const ScriptRequest& r) {
    const std::string* typed = r.form.text("nick_name");
    if (!typed) return Answers::error(Answers::kMalformed);
    std::optional<std::string> nick = cleanNick(*typed);
    if (!nick) return Answers::error("A name has 1 to 16 letters.");
    if (reserved(*nick)) return Answers::error("This name is reserved.");
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // Players may set their own name again, since only another holder refuses it. The constraint
    // reported by the update below also yields the "taken" answer.
    std::optional<int> holder = PlayerStore::userIdOfNick(ctx_.db, *nick);
    if (holder && *holder != r.userId) return Answers::error("This name is taken.");
    Statement q = ctx_.db.prepare("UPDATE players SET nick_name = ?2 WHERE user_id = ?1");
    if (!q.bind(1, r.userId).bind(2, *nick).run())
        return Answers::error(q.constraintFailed() ? "This name is taken." : Answers::kStorage);
    if (!t.commit()) return Answers::error(Answers::kStorage);
    return Answers::success("Your name is set.");
}

engine::PlistValue PlayerScripts::exchangeCode(const ScriptRequest& r) {
    const std::string* code = r.form.text("code");
    if (!code || code->size() > 64) return Answers::error(Answers::kMalformed);
    std::optional<int> diamonds = ctx_.giftCodes.find(*code);
    if (!diamonds) return Answers::error("This gift code is not valid.");
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    // The inserted row is what limits a code to one use per player. A repeat hits the conflict,
    // changes no row and is refused before money is added. The normalised form makes "abc" and
    // "ABC" the same code.
    Statement q =
        ctx_.db.prepare("INSERT INTO gift_redemptions(user_id, code) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
    if (!t.active() || !q.bind(1, r.userId).bind(2, GiftCodes::normalised(*code)).run())
        return Answers::error(Answers::kStorage);
    if (ctx_.db.changes() != 1) return Answers::error("This gift code has been used already.");
    if (!PlayerStore::addMoney(ctx_.db, r.userId, *diamonds) || !t.commit())
        return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "giveMoney", *diamonds);
    return d;
}

engine::PlistValue PlayerScripts::syncPayment(const ScriptRequest& r) {
    const std::string* order = r.form.text("order_id");
    if (!order || order->empty() || order->size() > 64) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    Statement q = ctx_.db.prepare("SELECT user_id, gold, state FROM orders WHERE order_id = ?1");
    q.bind(1, *order);
    if (!q.step()) return Answers::error("There is no such order.");
    // The credit goes to the user stored with the order, not to one named by the request.
    int userId = static_cast<int>(q.integer(0));
    std::int64_t gold = q.integer(1);
    std::int64_t state = q.integer(2);
    engine::PlistValue d = Answers::empty();
    if (state == 2) return Answers::error("This order has been credited already.");
    if (state == 0) {
        // The channel has not confirmed the payment yet; the game asks again.
        Answers::put(d, "get_gold", 0);
        return d;
    }
    // Returns before the order is touched, so it can still be credited after the player's first
    // login.
    if (!PlayerStore::exists(ctx_.db, userId))
        return Answers::error("Log in to the game once before paying.");
    // Marking the order and adding the money share one commit, so neither can last without the
    // other.
    Statement done = ctx_.db.prepare("UPDATE orders SET state = 2 WHERE order_id = ?1 AND state = 1");
    if (!PlayerStore::addMoney(ctx_.db, userId, gold) || !done.bind(1, *order).run() || !t.commit())
        return Answers::error(Answers::kStorage);
    Answers::put(d, "get_gold", gold);
    return d;
}

}  // namespace server
