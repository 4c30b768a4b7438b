#include "effects/TimedEffect.h"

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

void TimedEffect::Cast() {}

void TimedEffect::CastEffect() {}
