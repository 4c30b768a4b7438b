/*
 * Answers the friend and mail scripts for the player whose token was checked. An invitation is one
 * row from sender to receiver, while a friendship is two rows, one in each direction. appendFriend
 * writes the invitation; agreeFriendRequest consumes it and, on consent, adds both friendship rows
 * and a mail to the sender, which mailList then pages through. The handlers take the database lock
 * before their first query, and the helpers rely on it; the two that check before writing also
 * open a transaction, and their refusals return before the commit.
 */
#include "server/SocialScripts.h"

#include "server/Answers.h"
#include "server/PlayerStore.h"
#include "server/Transaction.h"

namespace server {

namespace {

// sql must be a COUNT query with the player as its one parameter.
int count(Database& db, const char* sql, int userId) {
    Statement q = db.prepare(sql);
    q.bind(1, userId);
    // COUNT(*) yields a row even when nothing matches, so the 0 here stands for a query that gave
    // no row.
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

// Counting the rows under user_id is enough, because each side of a friendship has a row of its
// own.
int friendCount(Database& db, int userId) {
    Statement q = db.prepare("SELECT COUNT(*) FROM friends WHERE user_id = ?1");
    q.bind(1, userId);
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

// user_id and nick_name of each row of the query, whose first parameter is the player.
engine::PlistValue people(Database& db, const char* sql, int userId) {
    engine::PlistValue list = engine::PlistValue::array();
    Statement q = db.prepare(sql);
    q.bind(1, userId);
    while (q.step()) {
        engine::PlistValue e = Answers::empty();
        Answers::put(e, "user_id", q.integer(0));
        // The id goes along with the stored name, so that shownName has both to work from.
        Answers::put(e, "nick_name", PlayerStore::shownName(q.text(1), q.integer(0)));
        list.append(std::move(e));
    }
    return list;
}

}  // namespace

void SocialScripts::addTo(ScriptTable& table) {
    // The handlers capture this, so this object must outlive the table. The true makes the table
    // check the token first, which is why the handlers can rely on r.userId.
    table.add("friendList.php", true, [this](const ScriptRequest& r) { return friendList(r); });
    table.add("friendRequestList.php", true, [this](const ScriptRequest& r) { return friendRequestList(r); });
    table.add("appendFriend.php", true, [this](const ScriptRequest& r) { return appendFriend(r); });
    table.add("agreeFriendRequest.php", true,
              [this](const ScriptRequest& r) { return agreeFriendRequest(r); });
    table.add("deleteFriend.php", true, [this](const ScriptRequest& r) { return deleteFriend(r); });
    table.add("mailList.php", true, [this](const ScriptRequest& r) { return mailList(r); });
    arena_.addTo(table);
}

engine::PlistValue SocialScripts::friendList(const ScriptRequest& r) {
    auto lock = ctx_.db.lock();
    engine::PlistValue d = Answers::empty();
    d.set("friendList",
          people(ctx_.db,
                 "SELECT p.user_id, p.nick_name FROM friends f JOIN players p ON p.user_id = f.friend_id "
                 "WHERE f.user_id = ?1 ORDER BY p.user_id",
                 r.userId));
    return d;
}

engine::PlistValue SocialScripts::friendRequestList(const ScriptRequest& r) {
    auto lock = ctx_.db.lock();
    engine::PlistValue d = Answers::empty();
    // Invitations come oldest first; the player id settles the order of those sent in the same
    // second.
    d.set(
        "requestFriendList",
        people(ctx_.db,
               "SELECT p.user_id, p.nick_name FROM friend_requests q JOIN players p ON p.user_id = q.from_id "
               "WHERE q.to_id = ?1 ORDER BY q.sent_at, p.user_id",
               r.userId));
    return d;
}

engine::PlistValue SocialScripts::appendFriend(const ScriptRequest& r) {
    const std::string* nick = r.form.text("nick_name");
    if (!nick || nick->empty()) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    // The limits and the look-ups hold for the insert only inside one write transaction: another
    // server on the same database could otherwise slip invitations in between.
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    std::optional<int> other = PlayerStore::userIdOfNick(ctx_.db, *nick);
    if (!other) return Answers::error("There is no player of that name.");
    if (*other == r.userId) return Answers::error("You cannot invite yourself.");
    if (PlayerStore::areFriends(ctx_.db, r.userId, *other)) return Answers::error("You are friends already.");
    // Only the inviter's list is checked here. The invited player's limit is checked when the
    // invitation is accepted, and the inviter's again, since either list may have grown in the
    // meantime.
    if (friendCount(ctx_.db, r.userId) >= kMaxFriends) return Answers::error("Your friend list is full.");
    // An invitation in the opposite direction is refused, so that the pair is settled by accepting
    // the one that exists instead of by two crossing ones.
    Statement mirror = ctx_.db.prepare("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    mirror.bind(1, *other).bind(2, r.userId);
    if (mirror.step()) return Answers::error("This player has invited you already: accept the invitation.");
    Statement already = ctx_.db.prepare("SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    already.bind(1, r.userId).bind(2, *other);
    if (already.step()) return Answers::error("Your invitation is waiting for an answer already.");
    // The sender's own waiting invitations are limited here and the receiver's below, so neither
    // one player inviting many nor many inviting one can fill the table without bound.
    if (count(ctx_.db, "SELECT COUNT(*) FROM friend_requests WHERE from_id = ?1", r.userId) >=
        kMaxPendingSent)
        return Answers::error("Too many of your invitations are waiting for an answer.");
    if (count(ctx_.db, "SELECT COUNT(*) FROM friend_requests WHERE to_id = ?1", *other) >=
        kMaxPendingReceived)
        return Answers::error("This player has too many invitations waiting. Please try again later.");
    Statement q = ctx_.db.prepare(
        "INSERT INTO friend_requests(from_id, to_id, sent_at) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING");
    if (!q.bind(1, r.userId).bind(2, *other).bind(3, r.now).run()) return Answers::error(Answers::kStorage);
    // DO NOTHING lets a duplicate insert succeed without adding a row, so the number of changed
    // rows is what tells a new invitation from an existing one.
    if (ctx_.db.changes() != 1) return Answers::error("Your invitation is waiting for an answer already.");
    if (!t.commit()) return Answers::error(Answers::kStorage);
    return Answers::success("Your invitation has been sent.");
}

engine::PlistValue SocialScripts::agreeFriendRequest(const ScriptRequest& r) {
    std::optional<std::int32_t> other = r.form.integer("friend_id");
    std::optional<std::int32_t> agree = r.form.integer("agree");
    // agree must be exactly 0 or 1; another number is malformed and not read as consent.
    if (!other || !agree || (*agree != 0 && *agree != 1)) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // Deleting the row both proves that the invitation exists and uses it up, so the same one
    // cannot be answered twice. The direction matters: friend_id is the sender and the current
    // player the receiver. A refusal needs no more than this delete and the commit.
    Statement take = ctx_.db.prepare("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    if (!take.bind(1, *other).bind(2, r.userId).run()) return Answers::error(Answers::kStorage);
    if (ctx_.db.changes() != 1) return Answers::error("There is no such invitation.");
    if (*agree == 1) {
        // A full list on either side returns before the commit, so the deletion of the invitation
        // above is not committed by this answer.
        if (friendCount(ctx_.db, r.userId) >= kMaxFriends) return Answers::error("Your friend list is full.");
        if (friendCount(ctx_.db, *other) >= kMaxFriends)
            return Answers::error("This player's friend list is full.");
        // Players 7 and 9 become the rows (7, 9) and (9, 7), so friendList and friendCount can
        // look at user_id alone. A row that is there already is left as it is and is not an error.
        for (auto [a, b] : {std::pair<int, int>{r.userId, *other}, std::pair<int, int>{*other, r.userId}}) {
            Statement add = ctx_.db.prepare(
                "INSERT INTO friends(user_id, friend_id) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
            if (!add.bind(1, a).bind(2, b).run()) return Answers::error(Answers::kStorage);
        }
        // An invitation answered the other way round is answered too.
        Statement mirror = ctx_.db.prepare("DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
        // If the player's record cannot be loaded, the mail still gets a name: shownName is then
        // given an empty nickname and the id.
        std::optional<Player> me = PlayerStore::load(ctx_.db, r.userId);
        std::string name = PlayerStore::shownName(me ? me->nickName : std::string(), r.userId);
        // The mail is written in the same transaction as the friendship, so the sender is not told
        // of a consent that was not stored. If the delete fails, the mail is not attempted.
        if (!mirror.bind(1, r.userId).bind(2, *other).run() ||
            !PlayerStore::sendMail(ctx_.db, *other, r.userId, name, name + " accepted your invitation.",
                                   r.now))
            return Answers::error(Answers::kStorage);
    }
    if (!t.commit()) return Answers::error(Answers::kStorage);
    return Answers::success(*agree == 1 ? "You are friends now." : "The invitation is refused.");
}

engine::PlistValue SocialScripts::deleteFriend(const ScriptRequest& r) {
    std::optional<std::int32_t> other = r.form.integer("friend_id");
    if (!other) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    // One statement removes both directions, so no explicit transaction is needed to keep the pair
    // together.
    Statement q = ctx_.db.prepare(
        "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)");
    if (!q.bind(1, r.userId).bind(2, *other).run()) return Answers::error(Answers::kStorage);
    // A friendship normally counts as two changed rows; the test is for none at all, so a lone row
    // in one direction is removed and reported as a success too.
    if (ctx_.db.changes() == 0) return Answers::error("This player is not your friend.");
    return Answers::success("The friend is removed.");
}

engine::PlistValue SocialScripts::mailList(const ScriptRequest& r) {
    std::optional<std::int32_t> perPage = r.form.integer("items_of_page");
    std::optional<std::int32_t> page = r.form.integer("current_page");
    // Pages count from 1, and a page below that would give a negative offset. The upper bounds
    // limit how much one request can make the database read or skip.
    if (!perPage || !page || *perPage < 1 || *perPage > kMaxMailPage || *page < 1 || *page > 100000)
        return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    // The fixed order by pid, highest first, is what lets consecutive pages follow on from each
    // other.
    Statement q = ctx_.db.prepare(
        "SELECT pid, from_id, from_name, send_date, content FROM mails WHERE to_id = ?1 ORDER BY pid DESC "
        "LIMIT ?2 OFFSET ?3");
    // Page 3 with 20 mails a page skips (3 - 1) * 20 = 40 rows. The cast comes before the
    // multiplication, so the product is computed in 64 bits. A page past the last mail gives an
    // empty list, not an error.
    q.bind(1, r.userId).bind(2, *perPage).bind(3, static_cast<std::int64_t>(*page - 1) * *perPage);
    engine::PlistValue list = engine::PlistValue::array();
    while (q.step()) {
        engine::PlistValue e = Answers::empty();
        Answers::put(e, "pid", q.integer(0));
        Answers::put(e, "user_id", q.integer(1));
        Answers::put(e, "nick_name", q.text(2));
        Answers::put(e, "send_date", q.text(3));
        Answers::put(e, "mail_content", q.text(4));
        list.append(std::move(e));
    }
    engine::PlistValue d = Answers::empty();
    d.set("mailList", std::move(list));
    return d;
}

}  // namespace server
