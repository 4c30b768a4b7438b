/*
 * Raises one stat of the bearer by a fixed amount per kill and reports it as an event.
 */
#include "effects/OnKillStats.h"

#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"

OnKillStats::OnKillStats(int id, int amount, ModelStats* stat)
    : OnKillEffect(id), stat(stat), amount(amount) {
    name = "OnKillStats";
}

engine::RefPtr<OnKillStats> OnKillStats::copy() const {
    return engine::adopt(new OnKillStats(id, amount, stat.get()));
}

void OnKillStats::Cast() {
    // A reward naming no known stat gives nothing.
    if (!owner || !stat) return;
    // Keeps the bearer alive until the event that names it has been sent.
    engine::RefPtr<KV_Actor> keep(owner);
    EffectEvent event(owner, *this, id);
    EffectChanges::AddStat(owner, stat.get(), amount, event);
    event.Send();
}
