#include "effects/OnRaiseUndeadRaiseAdd.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "battle/Summon.h"
#include "effects/EffectEvent.h"

namespace {
constexpr int kSummonDelay = 2;
}

OnRaiseUndeadRaiseAdd::OnRaiseUndeadRaiseAdd(int id) : OnRaiseUndead(id) {
    name = "OnRaiseUndeadRaiseAdd";
}

engine::RefPtr<OnRaiseUndeadRaiseAdd> OnRaiseUndeadRaiseAdd::copy() const {
    return engine::adopt(new OnRaiseUndeadRaiseAdd(id));
}

void OnRaiseUndeadRaiseAdd::Cast() {
    RoundManager* r = BattleGlobal::instance().roundManager.get();
    if (!owner || !r) return;
    EffectEvent event(owner, *this, id);
    event.Touch(owner, "summon", Summon::TYPE_UNDEAD);
    event.Send();
    // The extra undead does not count as a raise, so it cannot set the triggers off again.
    r->AddSummon(owner->team, kSummonDelay, Summon::TYPE_UNDEAD, false);
}
