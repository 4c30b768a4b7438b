#include "effects/LifeEffect.h"

LifeEffect::LifeEffect(int id, int teType, int duration, int cooldown, double value, int maxLimit)
    : TimedEffect(id, teType, duration, cooldown), value(value), maxLimit(maxLimit) {
    name = "LifeEffect";
}

engine::RefPtr<LifeEffect> LifeEffect::copy() const {
    return engine::adopt(new LifeEffect(id, teType, duration, countdown, value, maxLimit));
}

void LifeEffect::SetOwner(KV_Actor* actor) {
    TimedEffect::SetOwner(actor);
}

void LifeEffect::Cast() {
    TimedEffect::Cast();
}

void LifeEffect::CastEffect() {}
