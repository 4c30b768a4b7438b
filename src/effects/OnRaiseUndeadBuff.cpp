#include "effects/OnRaiseUndeadBuff.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectTargets.h"

#include "model/MetaStatsList.h"

OnRaiseUndeadBuff::OnRaiseUndeadBuff(int id, const MetaStatsList* stats, int defModifier, int range,
                                     int genreFilter)
    : OnRaiseUndead(id),
      defModifier(defModifier),
      range(range),
      genreFilter(genreFilter),
      stats(OwnStats(stats)) {
    name = "OnRaiseUndeadBuff";
}

engine::RefPtr<OnRaiseUndeadBuff> OnRaiseUndeadBuff::copy() const {
    return engine::adopt(new OnRaiseUndeadBuff(id, stats.get(), defModifier, range, genreFilter));
}

void OnRaiseUndeadBuff::Cast() {
    // Only the field-wide buff hands anything out; the narrower ranges exist in the file format.
    if (!owner || range != RANGE_ALL) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List all;
    EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM1), all);
    EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM2), all);
    EffectEvent event(owner, *this, id);
    // The genre must match itself: creatures of every genre are not fed here.
    for (const auto& a : all) {
        if (!EffectTargets::HasGenreExactly(a.get(), genreFilter)) continue;
        EffectChanges::AddStats(a.get(), stats.get(), 1, event);
        EffectChanges::AddLife(a.get(), defModifier, event);
        EffectChanges::AddMaxLife(a.get(), defModifier, event);
    }
    event.Send();
}
