#include "effects/TimedDead.h"

#include "battle/KV_Actor.h"
#include "effects/EffectEvent.h"

TimedDead::TimedDead(int id, int teType, int duration, int cooldown)
    : TimedEffect(id, teType, duration, cooldown) {
    name = "TimedDead";
}

engine::RefPtr<TimedDead> TimedDead::copy() const {
    return engine::adopt(new TimedDead(id, teType, duration, countdown));
}

void TimedDead::CastEffect() {
    // A figure already dying does not die a second time (its death effects have fired).
    if (!owner || owner->isDying) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectEvent event(owner, *this, id);
    event.Touch(owner, "dies");
    event.Send();
    owner->Die();
}
