/*
 * Asks the round manager for a summon on the bearer's side after a kill. Cast reports the summon
 * type first and then queues the request with its raise time.
 */
#include "effects/OnKillRaiseUndead.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "effects/EffectEvent.h"

OnKillRaiseUndead::OnKillRaiseUndead(int id, int raiseTime, int summonType)
    : OnKillEffect(id), raiseTime(raiseTime), summonType(summonType) {
    name = "OnKillRaiseUndead";
}

engine::RefPtr<OnKillRaiseUndead> OnKillRaiseUndead::copy() const {
    return engine::adopt(new OnKillRaiseUndead(id, raiseTime, summonType));
}

void OnKillRaiseUndead::Cast() {
    RoundManager* r = BattleGlobal::instance().roundManager.get();
    // Without a bearer or a running round manager there is neither event nor summon.
    if (!owner || !r) return;
    EffectEvent event(owner, *this, id);
    event.Touch(owner, "summon", summonType);
    event.Send();
    r->AddSummon(owner->team, raiseTime, summonType, true);
}
