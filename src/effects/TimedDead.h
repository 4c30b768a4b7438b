#pragma once
// The owner's self-destruct: when it fires, the owner dies.
#include "effects/TimedEffect.h"

class TimedDead : public TimedEffect {
public:
    TimedDead(int id, int teType, int duration, int cooldown);

    engine::RefPtr<TimedDead> copy() const;

    void CastEffect() override;
};
