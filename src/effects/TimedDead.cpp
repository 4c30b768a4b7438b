#include "effects/TimedDead.h"

TimedDead::TimedDead(int id, int teType, int duration, int cooldown)
    : TimedEffect(id, teType, duration, cooldown) {
    name = "TimedDead";
}

engine::RefPtr<TimedDead> TimedDead::copy() const {
    return engine::adopt(new TimedDead(id, teType, duration, countdown));
}

void TimedDead::CastEffect() {}
