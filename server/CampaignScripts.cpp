/*
 * Answers the game's campaign scripts and settles a fight in two steps. requestStageFight() takes
 * stamina and stores a fight record with the seed and the army; updateStageProcess() later finds
 * that record, has the referee fight the battle again from it, marks it reported and only then
 * pays. The record_id links the two steps through the fight_records table. Progress is one number
 * per player and act in stage_progress, which decides both which stages are open and whether a win
 * is the first.
 */
#include "server/CampaignScripts.h"

#include <algorithm>

#include "server/Answers.h"
#include "server/ArmyStore.h"
#include "server/BattleReferee.h"
#include "server/PlayerStore.h"
#include "server/Transaction.h"

namespace server {

namespace {

constexpr int kVictory = 1, kDefeat = 2, kDraw = 3;

bool stageExists(const CampaignCatalog& c, int actId, int process) {
    return c.stage(actId, process) != nullptr;
}

}  // namespace

void CampaignScripts::addTo(ScriptTable& table) {
    table.add("getStageProcess.php", true, [this](const ScriptRequest& r) { return getStageProcess(r); });
    table.add("requestStageFight.php", true, [this](const ScriptRequest& r) { return requestStageFight(r); });
    table.add("updateStageProcess.php", true,
              [this](const ScriptRequest& r) { return updateStageProcess(r); });
}

// The caller must hold the database lock, and this method must not take it: FairMutex would leave
// a thread that holds it already waiting for itself for ever. A missing row counts as nothing
// cleared.
int CampaignScripts::cleared(int userId, int actId) {
    Statement q = ctx_.db.prepare("SELECT cleared FROM stage_progress WHERE user_id = ?1 AND act_id = ?2");
    q.bind(1, userId).bind(2, actId);
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

engine::PlistValue CampaignScripts::getStageProcess(const ScriptRequest& r) {
    auto lock = ctx_.db.lock();
    engine::PlistValue d = Answers::empty();
    // With 40 main stages, 12 cleared gives 12 and 40 cleared gives 39; a catalog without main
    // stages gives 0 through the outer max.
    int main = cleared(r.userId, CampaignCatalog::kMainAct);
    // The stage to play next, counted from 0; the last one once all are cleared.
    Answers::put(d, "main_last_stage", std::max(0, std::min(main, ctx_.campaign.mainStageCount() - 1)));
    // updateStageProcess() writes these on first wins in branch acts; line_last_act holds the full
    // act id (1000 + n), not n.
    Statement line = ctx_.db.prepare("SELECT line_last_act, line_last_stage FROM players WHERE user_id = ?1");
    line.bind(1, r.userId);
    bool has = line.step();
    Answers::put(d, "line_last_act", has ? line.integer(0) : 0);
    Answers::put(d, "line_last_stage", has ? line.integer(1) : 0);
    engine::PlistValue list = engine::PlistValue::array();
    Statement q =
        ctx_.db.prepare("SELECT act_id, cleared FROM stage_progress WHERE user_id = ?1 ORDER BY act_id");
    q.bind(1, r.userId);
    while (q.step()) {
        engine::PlistValue e = Answers::empty();
        Answers::put(e, "act_id", q.integer(0));
        Answers::put(e, "process", q.integer(1));
        list.append(std::move(e));
    }
    d.set("stage_process", std::move(list));
    return d;
}

engine::PlistValue CampaignScripts::requestStageFight(const ScriptRequest& r) {
    std::optional<std::int32_t> act = r.form.integer("act_id");
    std::optional<std::int32_t> process = r.form.integer("process");
    // The army the player takes into the fight (1 to 5); the first when the game does not say.
    std::optional<std::int32_t> armyId =
        r.form.has("army_id") ? r.form.integer("army_id") : std::optional<std::int32_t>(1);
    // An army_id that was sent but cannot be read also ends here; only an absent one means army 1.
    if (!act || !process || !armyId) return Answers::error(Answers::kMalformed);
    if (*armyId < 1 || *armyId >= ArmyStore::kArmyCount) return Answers::error("There is no such army.");
    if (!stageExists(ctx_.campaign, *act, *process)) return Answers::error("There is no such stage.");
    // Declared before the transaction and so released after it: t ends while the lock is still
    // held.
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // Stages are fought in order: the next one after those cleared, or one cleared already.
    if (*process > cleared(r.userId, *act) + 1) return Answers::error("This stage is not open yet.");
    // Charged for a replay of a cleared stage as well, but only after the checks above have
    // passed.
    if (!PlayerStore::spendStamina(ctx_, r.userId, ctx_.config.stageFightStamina, r.now))
        return Answers::error("Not enough stamina.");
    // The army as it stands now is the one the game fights with; the server fights the same one
    // again when the result comes, whatever is changed in between.
    std::optional<std::string> army = ArmyStore::encode(ctx_.db, ctx_.equipment, r.userId, *armyId);
    if (!army) return Answers::error(Answers::kStorage);
    const long seed = BattleReferee::newSeed();
    Statement q = ctx_.db.prepare(
        "INSERT INTO fight_records(user_id, act_id, process, expires_at, seed, army) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    if (!q.bind(1, r.userId)
             .bind(2, *act)
             .bind(3, *process)
             .bind(4, r.now + ctx_.config.fightRecordSeconds)
             .bind(5, static_cast<std::int64_t>(seed))
             .bind(6, *army)
             .run())
        return Answers::error(Answers::kStorage);
    // Read under the same lock as the insert, as the connection keeps just the latest id and
    // another request's insert would replace it.
    std::int64_t record = ctx_.db.lastInsertId();
    if (!t.commit()) return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "record_id", record);
    Answers::put(d, "battle_seed", static_cast<long long>(seed));
    return d;
}

engine::PlistValue CampaignScripts::updateStageProcess(const ScriptRequest& r) {
    std::optional<std::int32_t> act = r.form.integer("act_id");
    std::optional<std::int32_t> process = r.form.integer("process");
    std::optional<std::int32_t> result = r.form.integer("fight_result");
    std::optional<std::int32_t> record = r.form.integer("record_id");
    if (!act || !process || !result || !record) return Answers::error(Answers::kMalformed);
    if (*result < kVictory || *result > kDraw) return Answers::error("There is no such fight result.");
    const StageReward* stage = ctx_.campaign.stage(*act, *process);
    if (!stage) return Answers::error("There is no such stage.");
    const char* const kNotGranted = "This fight was not granted, or was reported already.";

    // The battle is fought again outside the database lock: other players go on meanwhile.
    RefereeFight fight;
    {
        auto lock = ctx_.db.lock();
        // Only a look: the record is not marked yet, so two reports of one fight can both get past
        // this point. The UPDATE further down decides between them.
        Statement q = ctx_.db.prepare(
            "SELECT seed, army FROM fight_records WHERE record_id = ?1 AND user_id = ?2 AND act_id = ?3 AND "
            "process = ?4 AND reported = 0 AND expires_at > ?5");
        q.bind(1, *record).bind(2, r.userId).bind(3, *act).bind(4, *process).bind(5, r.now);
        if (!q.step()) return Answers::error(q.failed() ? Answers::kStorage : kNotGranted);
        fight.seed = static_cast<long>(q.integer(0));
        fight.playerArmy = q.text(1);
    }
    const StagePlace place = ctx_.campaign.place(*act, *process);
    fight.mainLine = place.mainLine;
    fight.chapter = place.chapter;
    fight.stage = place.stage;
    std::optional<int> fought = ctx_.referee.outcomeFor(fight, *result);
    // Nothing has been written so far, so the record stays unreported and the result can be sent
    // again until it expires.
    if (!fought) return Answers::error(BattleReferee::kCannotCheck);

    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // A result counts once, for the fight that was granted.
    Statement use = ctx_.db.prepare(
        "UPDATE fight_records SET reported = 1 WHERE record_id = ?1 AND user_id = ?2 AND act_id = ?3 AND "
        "process = ?4 AND reported = 0 AND expires_at > ?5");
    if (!use.bind(1, *record).bind(2, r.userId).bind(3, *act).bind(4, *process).bind(5, r.now).run())
        return Answers::error(Answers::kStorage);
    // Zero rows means that another report used the record while the lock was free; run() alone
    // does not show it, as an UPDATE that matches nothing still succeeds.
    if (ctx_.db.changes() != 1) return Answers::error(kNotGranted);
    if (!BattleReferee::accepts(*result, *fought)) {
        // The fight is used up all the same: a made-up result cannot be tried again with another.
        if (!t.commit()) return Answers::error(Answers::kStorage);
        return Answers::error(BattleReferee::kDisagrees);
    }

    engine::PlistValue d = Answers::empty();
    // Must be worked out before the upsert below moves the cleared count. With 4 stages cleared, a
    // win at 5 is the first; a second fight granted for stage 5 then finds 5 cleared, compares 5
    // with 6 and pays repeatGold instead.
    bool first = *result == kVictory && *process == cleared(r.userId, *act) + 1;
    if (first) {
        Statement up = ctx_.db.prepare(
            "INSERT INTO stage_progress(user_id, act_id, cleared) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(user_id, act_id) DO UPDATE SET cleared = excluded.cleared");
        if (!up.bind(1, r.userId).bind(2, *act).bind(3, *process).run())
            return Answers::error(Answers::kStorage);
        if (*act != CampaignCatalog::kMainAct) {
            // The branch act moves on to its next stage but stops at the last: of 10 stages,
            // winning 9 stores 10 and winning 10 stores 10 again.
            int count = ctx_.campaign.branchStageCount(*act - CampaignCatalog::kBranchBase);
            Statement line = ctx_.db.prepare(
                "UPDATE players SET line_last_act = ?2, line_last_stage = ?3 WHERE user_id = ?1");
            if (!line.bind(1, r.userId).bind(2, *act).bind(3, std::min(*process + 1, count)).run())
                return Answers::error(Answers::kStorage);
        }
        // The same reward the result screen shows: the first-win gold, or else the items.
        bool ok = true;
        if (stage->firstWinGold != 0) {
            ok = PlayerStore::addGolds(ctx_.db, r.userId, stage->firstWinGold);
        } else {
            // Ids without an equipment definition are skipped and do not fail the report. After
            // one failed addItems() the && keeps the rest from being tried.
            for (const auto& [id, quantity] : stage->items)
                if (ctx_.equipment.find(id))
                    ok = ok && PlayerStore::addItems(ctx_.db, r.userId, id, quantity);
        }
        // Leaves without a commit, so that the progress written above is not kept without its
        // reward.
        if (!ok) return Answers::error(Answers::kStorage);
    } else if (*result == kVictory && stage->repeatGold > 0 &&
               !PlayerStore::addGolds(ctx_.db, r.userId, stage->repeatGold)) {
        // Only a won fight pays: a defeat or a draw can be reported without fighting at all.
        return Answers::error(Answers::kStorage);
    }
    // Reached after a defeat or a draw too: nothing is paid then, but the record must stay marked
    // as reported.
    if (!t.commit()) return Answers::error(Answers::kStorage);
    if (*result == kVictory) Answers::put(d, "is_first", first ? 1 : 0);
    return d;
}

}  // namespace server
