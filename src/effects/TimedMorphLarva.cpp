#include "effects/TimedMorphLarva.h"

TimedMorphLarva::TimedMorphLarva(int id, int teType, int duration, int cooldown)
    : TimedEffect(id, teType, duration, cooldown) {
    name = "TimedMorphLarva";
}

engine::RefPtr<TimedMorphLarva> TimedMorphLarva::copy() const {
    return engine::adopt(new TimedMorphLarva(id, teType, duration, countdown));
}

void TimedMorphLarva::CastEffect() {}
