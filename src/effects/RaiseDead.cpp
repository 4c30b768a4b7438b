/*
 * Reports the bearer's death summon as an event, then hands it to the round manager; without an
 * owner or a round manager neither happens.
 */
#include "effects/RaiseDead.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "effects/EffectEvent.h"

RaiseDead::RaiseDead(int id, int raiseTimer, int raiseType)
    : DieEffects(id), raiseTimer(raiseTimer), raiseType(raiseType) {
    name = "RaiseDead";
}

engine::RefPtr<RaiseDead> RaiseDead::copy() const {
    return engine::adopt(new RaiseDead(id, raiseTimer, raiseType));
}

void RaiseDead::Cast() {
    RoundManager* r = BattleGlobal::instance().roundManager.get();
    if (!owner || !r) return;
    EffectEvent event(owner, *this, id);
    event.Touch(owner, "summon", raiseType);
    event.Send();
    // The final true makes this count as a raise, so it can set off raise-undead triggers, unlike
    // the summon added by OnRaiseUndeadRaiseAdd.
    r->AddSummon(owner->team, raiseTimer, raiseType, true);
}
