#include "effects/TimedEffect.h"

#include <algorithm>

#include "battle/KV_Actor.h"
#include "effects/SpecialEffectManager.h"
#include "effects/TimedEffectEnum.h"

bool TimedEffect::IsCastingTimedEffect() const {
    return TimedEffectEnum::IsCastingTimedEffect(id);
}

TimedEffect::TimedEffect(int id, int teType, int duration, int cooldown)
    : id(id), cooldown(cooldown), teType(teType), countdown(cooldown), duration(duration) {
    name = "TimedEffect";
}

// Definitions never tick, so a definition's countdown is its cooldown.
engine::RefPtr<TimedEffect> TimedEffect::copy() const {
    return engine::adopt(new TimedEffect(id, teType, duration, countdown));
}

void TimedEffect::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void TimedEffect::Cast() {
    // The tick that finds the duration run out may fire a last time, then the effect ends. The
    // caller holds the effect, so it outlives its own removal.
    if (duration == 0) {
        if (countdown <= 0) CastEffect();
        RemoveEffect();
        return;
    }
    if (countdown <= 0) {
        // Never more often than every second turn.
        countdown = cooldown <= 2 ? 2 : cooldown;
        CastEffect();
    }
    countdown -= 1;
    if (duration > 0) duration -= 1;
}

void TimedEffect::CastEffect() {}

void TimedEffect::RemoveEffect() {
    if (!owner || !owner->effects) return;
    std::erase_if(owner->effects->timed,
                  [this](const engine::RefPtr<TimedEffect>& t) { return t.get() == this; });
}
