/*
 * Records one firing's changes and passes them to the battle screen, provided one was present at
 * construction.
 */
#include "effects/EffectEvent.h"

#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "definitions/SpecialEffect.h"

EffectEvent::EffectEvent(KV_Actor* owner, const SpecialEffect& effect, int id)
    : owner(owner), kind(effect.name), id(id), active(BattleGlobal::instance().battleLayer != nullptr) {}

void EffectEvent::Touch(KV_Actor* actor, const std::string& field, double delta) {
    if (active) changes.push_back({actor, field, delta});
}

void EffectEvent::Send() {
    if (!active || sent) return;
    // Marked before the call, so a nested Send from the listener returns at once.
    sent = true;
    if (BattleScreenHooks* hooks = BattleGlobal::instance().battleLayer) hooks->OnEffect(*this);
}
