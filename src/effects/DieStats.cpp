/*
 * Carries out a last blessing: Cast gathers the actors of both armies, keeps those of the wanted
 * genre, raises one stat and the life of each, and reports everything in one event. SetOwner must
 * have been called before, or Cast returns at once.
 */
#include "effects/DieStats.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectTargets.h"

DieStats::DieStats(int id, int genreFilter, int range, ModelStats* stat, int value, int defenceBoost)
    : DieEffects(id),
      value(value),
      range(range),
      defenceBoost(defenceBoost),
      genreFilter(genreFilter),
      stat(stat) {
    name = "DieStats";
}

engine::RefPtr<DieStats> DieStats::copy() const {
    return engine::adopt(new DieStats(id, genreFilter, range, stat.get(), value, defenceBoost));
}

void DieStats::Cast() {
    // A blessing whose stat the stat table lacks does nothing.
    if (!owner || range != RANGE_ALL || !stat) return;
    // The event refers to the bearer by plain pointer, so it is kept alive until the event has
    // been sent.
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List all;
    EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM1), all, true);
    EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM2), all, true);
    EffectEvent event(owner, *this, id);
    // The blessing adds to life, not to maximum life.
    for (const auto& a : all) {
        if (!EffectTargets::PassesGenre(a.get(), genreFilter)) continue;
        // With value 5 and defenceBoost 20, each matching actor gains 5 points of the stat and 20
        // life.
        EffectChanges::AddStat(a.get(), stat.get(), value, event);
        EffectChanges::AddLife(a.get(), defenceBoost, event);
    }
    event.Send();
}
