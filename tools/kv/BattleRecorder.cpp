/*
 * Turns the battle's callbacks into two results: running totals for each side and, if a stream was
 * given, a log of JSON lines. Hits add damage and remember who struck whom, and a death then uses
 * that pair to find the killer. The totals are updated before the check for a log, so they are the
 * same with or without one. Log lines share a frame number counted from the start frame, which
 * should be set before the battle begins.
 */
#include "BattleRecorder.h"

#include <nlohmann/json.hpp>

#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/GridCase.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "effects/EffectEvent.h"
#include "engine/Director.h"

namespace {
using json = nlohmann::ordered_json;
}

// The round manager's count is one behind the turn being fought: a count of 4 gives turn 5.
// Without a round manager the turn is 0.
int BattleRecorder::currentTurn() const {
    const RoundManager* r = BattleGlobal::instance().roundManager.get();
    return r ? r->turnCount + 1 : 0;
}

// The difference is unsigned, so the start frame must not lie after the current frame.
uint64_t BattleRecorder::frame() const {
    return engine::Director::instance().getFrameCount() - startFrame;
}

void BattleRecorder::OnHit(KV_Actor* attacker, KV_Actor* victim, double damage) {
    lastAttacker = attacker;
    lastVictim = victim;
    // Damage without an attacker is credited to neither side, though the log still shows it with
    // attacker 0.
    if (attacker) sides[attacker->team == BattleGlobal::TEAM1 ? 0 : 1].damageDealt += damage;
    if (!log) return;
    json line = {{"event", "hit"},
                 {"turn", currentTurn()},
                 {"frame", frame()},
                 {"attacker", attacker ? attacker->actorId : 0},
                 {"victim", victim->actorId},
                 {"damage", damage}};
    *log << line.dump() << '\n';
}

void BattleRecorder::OnDeath(KV_Actor* actor) {
    // A death in the middle of a hit is the striker's kill.
    KV_Actor* killer = actor == lastVictim ? lastAttacker : nullptr;
    // A kill counts only against the other team. A fighter struck down by its own side adds no
    // kill, but the log line still names the striker.
    if (killer && killer->team != actor->team) sides[killer->team == BattleGlobal::TEAM1 ? 0 : 1].kills += 1;
    if (!log) return;
    json line = {{"event", "death"},
                 {"turn", currentTurn()},
                 {"frame", frame()},
                 {"actor", actor->actorId},
                 {"killer", killer ? killer->actorId : 0}};
    *log << line.dump() << '\n';
}

void BattleRecorder::OnSummon(KV_Actor* actor) {
    if (!log) return;
    json line = {{"event", "summon"},       {"turn", currentTurn()}, {"frame", frame()},
                 {"actor", actor->actorId}, {"team", actor->team},   {"unitId", actor->UnitId()}};
    *log << line.dump() << '\n';
}

void BattleRecorder::OnEffect(const EffectEvent& event) {
    if (!log) return;
    json touched = json::array();
    // One firing can touch several actors, so each change becomes its own entry; a change without
    // an actor gets id 0.
    for (const EffectEvent::Change& c : event.changes)
        touched.push_back(
            {{"actor", c.actor ? c.actor->actorId : 0}, {"change", c.field}, {"delta", c.delta}});
    json line = {{"event", "effect"},  {"turn", currentTurn()},
                 {"frame", frame()},   {"owner", event.owner ? event.owner->actorId : 0},
                 {"kind", event.kind}, {"id", event.id},
                 {"touched", touched}};
    *log << line.dump() << '\n';
}

// Writes a snapshot of both armies. The turn number is the one passed in, not currentTurn, which
// is used for the events inside a turn.
void BattleRecorder::OnTurnCompleted(int turnCount) {
    if (!log) return;
    const BattleGlobal& global = BattleGlobal::instance();
    const RoundManager* r = global.roundManager.get();
    if (!r) return;
    json squads = json::array();
    for (const BattleArmy* army : {r->team1Army.get(), r->team2Army.get()})
        for (const auto& s : army->squads)
            squads.push_back(
                {{"team", s->team}, {"number", s->number}, {"column", s->column}, {"engaged", s->engaged}});
    json actors = json::array();
    // Lists every actor the battle still holds, including dying ones, which carry a flag. An actor
    // without a cell gets x and y of -1.
    for (const KV_Actor* a : global.actors)
        actors.push_back({{"id", a->actorId},
                          {"team", a->team},
                          {"squad", a->squadNumber},
                          {"unitId", a->UnitId()},
                          {"x", a->cell ? a->cell->pos.x : -1},
                          {"y", a->cell ? a->cell->pos.y : -1},
                          {"life", a->life},
                          {"maxLife", a->maxLife},
                          {"dying", a->isDying}});
    json line = {{"event", "turn"}, {"turn", turnCount}, {"frame", frame()}, {"squads", squads}, {"actors", actors}};
    *log << line.dump() << '\n';
}
