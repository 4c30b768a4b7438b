#pragma once
// A larva's growth: when it fires, the owner stops being a larva and shows its grown face.
#include "effects/TimedEffect.h"

class TimedMorphLarva : public TimedEffect {
public:
    TimedMorphLarva(int id, int teType, int duration, int cooldown);

    engine::RefPtr<TimedMorphLarva> copy() const;

    void CastEffect() override;
};
