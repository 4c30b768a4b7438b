/*
 * Serves the arena over the players table: a player's record, an opponent to fight, and the result
 * of that fight. Matching writes the opponent, the seed and both armies into the player's own row,
 * and a report is judged from that row, not from armies the client sends. A last_opponent of -1
 * marks the match as used, so each match must be asked for before it can be reported. A new match
 * overwrites the one before it.
 */
#include "server/ArenaScripts.h"

#include <algorithm>

#include "server/Answers.h"
#include "server/ArmyStore.h"
#include "server/BattleReferee.h"
#include "server/PlayerStore.h"
#include "server/Transaction.h"

namespace server {

namespace {
constexpr int kVictory = 1, kDefeat = 2, kDraw = 3;
constexpr int kArenaFight = 1, kFriendFight = 2;
}  // namespace

void ArenaScripts::addTo(ScriptTable& table) {
    table.add("getPvpInfo.php", true, [this](const ScriptRequest& r) { return getPvpInfo(r); });
    table.add("matchingPvp.php", true, [this](const ScriptRequest& r) { return matchingPvp(r); });
    table.add("reportPvpResult.php", true, [this](const ScriptRequest& r) { return reportPvpResult(r); });
}

// Friends may see any army of each other. Anyone else sees only the arena army of the opponent in
// their open match, and loses sight of it once the report sets last_opponent to -1. The test for
// owner > 0 keeps that -1 from passing as an owner.
bool ArenaScripts::maySeeArmy(Database& db, int viewer, int owner, int armyId) {
    if (PlayerStore::areFriends(db, viewer, owner)) return true;
    if (armyId != kArenaArmy) return false;
    Statement q = db.prepare("SELECT 1 FROM players WHERE user_id = ?1 AND last_opponent = ?2");
    q.bind(1, viewer).bind(2, owner);
    return owner > 0 && q.step();
}

engine::PlistValue ArenaScripts::getPvpInfo(const ScriptRequest& r) {
    auto lock = ctx_.db.lock();
    Statement q = ctx_.db.prepare(
        "SELECT arena_level, wins, losses, draws, arena_result FROM players WHERE user_id = ?1");
    q.bind(1, r.userId);
    if (!q.step()) return Answers::error(Answers::kNotLoggedIn);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "arena_level", q.integer(0));
    Answers::put(d, "total_wins", q.integer(1));
    Answers::put(d, "total_faileds", q.integer(2));
    Answers::put(d, "total_draps", q.integer(3));
    Answers::put(d, "arena_result", q.integer(4));
    return d;
}

// Picks a real player if one has an arena army, else a guard from the ladder, and stores the match
// before answering. Reads and update share one transaction, so the client gets an opponent only
// when the row that its report will be checked against is committed.
engine::PlistValue ArenaScripts::matchingPvp(const ScriptRequest& r) {
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    Statement me = ctx_.db.prepare("SELECT wins FROM players WHERE user_id = ?1");
    me.bind(1, r.userId);
    if (!me.step()) return Answers::error(Answers::kNotLoggedIn);
    const std::int64_t wins = me.integer(0);

    // The nearest level among the other players whose arena army has a unit placed.
    Statement q = ctx_.db.prepare(
        "SELECT p.user_id, p.nick_name, p.arena_level FROM players p, players me WHERE me.user_id = ?1 AND "
        "p.user_id <> ?1 AND EXISTS (SELECT 1 FROM placements x WHERE x.user_id = p.user_id AND "
        "x.army_id = ?2) ORDER BY ABS(p.arena_level - me.arena_level), RANDOM() LIMIT 1");
    // Players equally far from the caller's level come in random order, so repeated requests can
    // bring different opponents.
    q.bind(1, r.userId).bind(2, kArenaArmy);
    int opponent = 0;
    std::string nick, army;
    std::int64_t level = 1;
    if (q.step()) {
        opponent = static_cast<int>(q.integer(0));
        nick = PlayerStore::shownName(q.text(1), opponent);
        level = q.integer(2);
        std::optional<std::string> text = ArmyStore::encode(ctx_.db, ctx_.equipment, opponent, kArenaArmy);
        if (!text) return Answers::error(Answers::kStorage);
        army = *text;
    } else {
        // No row may also mean that the query failed; only a true absence of players leads to the
        // ladder.
        if (q.failed()) return Answers::error(Answers::kStorage);
        // Rung 0 means that the ladder holds no army at all.
        int rung = ctx_.ladder.rungFor(wins);
        if (rung == 0) return Answers::error("No opponent is free. Please try again later.");
        opponent = ArenaLadder::playerIdOf(rung);
        nick = ArenaLadder::nameOf(rung);
        level = ArenaLadder::levelOf(rung);
        army = ctx_.ladder.armyOf(rung);
    }
    // The match as it is handed out: its seed and both armies, which the server fights again when
    // the result comes, whatever either player changes in between.
    std::optional<std::string> mine = ArmyStore::encode(ctx_.db, ctx_.equipment, r.userId, kArenaArmy);
    // Returning before the commit leaves the earlier match in the row as it was.
    if (!mine) return Answers::error(Answers::kStorage);
    const long seed = BattleReferee::newSeed();
    Statement remember = ctx_.db.prepare(
        "UPDATE players SET last_opponent = ?2, match_seed = ?3, match_army = ?4, match_enemy_army = ?5 "
        "WHERE user_id = ?1");
    if (!remember.bind(1, r.userId)
             .bind(2, opponent)
             .bind(3, static_cast<std::int64_t>(seed))
             .bind(4, *mine)
             .bind(5, army)
             .run() ||
        !t.commit())
        return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "nick_name", nick);
    Answers::put(d, "arena_level", level);
    Answers::put(d, "armyInfo", army);
    Answers::put(d, "player_id", opponent);
    Answers::put(d, "battle_seed", static_cast<long long>(seed));
    return d;
}

// Works in three steps: copy the match under the lock, have it fought with the lock released, then
// take the lock again and book the result. The row can change during the fight, so the last step
// looks the match up afresh.
engine::PlistValue ArenaScripts::reportPvpResult(const ScriptRequest& r) {
    std::optional<std::int32_t> enemy = r.form.integer("enemy_id");
    std::optional<std::int32_t> result = r.form.integer("fight_result");
    std::optional<std::int32_t> type = r.form.integer("fight_type");
    if (!enemy || !result || !type) return Answers::error(Answers::kMalformed);
    if (*result < kVictory || *result > kDraw || (*type != kArenaFight && *type != kFriendFight))
        return Answers::error("There is no such fight result.");
    // Answered before any match is looked up, so a friend fight neither needs an open match nor
    // uses one up.
    if (*type == kFriendFight) {
        auto lock = ctx_.db.lock();
        // A friend fight is for fun: it must be a friend, and it changes no record.
        if (!PlayerStore::areFriends(ctx_.db, r.userId, *enemy))
            return Answers::error("This player is not your friend.");
        return Answers::empty();
    }
    const char* const kNotMade = "This arena match was not made, or is reported already.";
    // Only the match handed out last counts, and only once: the record moves by fights the server
    // arranged and fought again, never by results a client makes up.
    RefereeFight fight;
    {
        auto lock = ctx_.db.lock();
        Statement q = ctx_.db.prepare(
            "SELECT last_opponent, match_seed, match_army, match_enemy_army FROM players WHERE user_id = ?1");
        q.bind(1, r.userId);
        if (!q.step()) return Answers::error(q.failed() ? Answers::kStorage : Answers::kNotLoggedIn);
        // The test for less than 1 refuses a report naming enemy -1, which would otherwise equal
        // the mark of a used match.
        if (q.integer(0) != *enemy || q.integer(0) < 1) return Answers::error(kNotMade);
        fight.seed = static_cast<long>(q.integer(1));
        fight.playerArmy = q.text(2);
        fight.enemyArmy = q.text(3);
    }
    // This call stays outside the block above so that the database is not locked for the length of
    // a battle.
    std::optional<int> fought = ctx_.referee.outcomeFor(fight, *result);
    // Nothing has been written yet, so the match stays open and can be reported again.
    if (!fought) return Answers::error(BattleReferee::kCannotCheck);

    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // Matching on opponent and seed together finds only the match that was fought. If a second
    // report of it was booked meanwhile, last_opponent is -1 and no row comes back; the seed tells
    // a newer match against the same opponent apart.
    Statement q = ctx_.db.prepare(
        "SELECT arena_level, arena_result, last_opponent FROM players WHERE user_id = ?1 AND "
        "last_opponent = ?2 AND match_seed = ?3");
    q.bind(1, r.userId).bind(2, *enemy).bind(3, static_cast<std::int64_t>(fight.seed));
    if (!q.step()) return Answers::error(q.failed() ? Answers::kStorage : kNotMade);
    std::int64_t level = q.integer(0), bar = q.integer(1), opponent = q.integer(2);
    if (!BattleReferee::accepts(*result, *fought)) {
        // The match is used up all the same: a made-up result cannot be tried again with another.
        Statement used = ctx_.db.prepare("UPDATE players SET last_opponent = -1 WHERE user_id = ?1");
        if (!used.bind(1, r.userId).run() || !t.commit()) return Answers::error(Answers::kStorage);
        return Answers::error(BattleReferee::kDisagrees);
    }
    // The bar counts a run of wins upwards and a run of losses downwards. A result against the run
    // starts a new one: from -2 a win gives 1, from 2 a defeat gives -1. A draw leaves the bar
    // alone and only adds to draws.
    const char* column = "draws";
    if (*result == kVictory) {
        column = "wins";
        bar = bar < 0 ? 1 : bar + 1;
    } else if (*result == kDefeat) {
        column = "losses";
        bar = bar > 0 ? -1 : bar - 1;
    }
    // A full bar moves the level by one and starts again from 0, so the stored bar stays strictly
    // between -kArenaBar and kArenaBar. The level never drops below 1, but the bar is emptied
    // there too.
    if (bar >= kArenaBar) {
        ++level;
        bar = 0;
    } else if (bar <= -kArenaBar) {
        level = std::max<std::int64_t>(1, level - 1);
        bar = 0;
    }
    // A column name cannot be bound as a parameter, so it is joined into the text; it is one of
    // the three literals above, never something from the request. Record, level, bar and the used
    // mark change in one statement, so a match cannot be counted and still stay open.
    std::string sql = std::string("UPDATE players SET ") + column + " = " + column +
                      " + 1, arena_level = ?2, arena_result = ?3, last_opponent = -1 WHERE user_id = ?1 AND "
                      "last_opponent = ?4";
    Statement up = ctx_.db.prepare(sql);
    if (!up.bind(1, r.userId).bind(2, level).bind(3, bar).bind(4, opponent).run() || !t.commit())
        return Answers::error(Answers::kStorage);
    return Answers::empty();
}

}  // namespace server
