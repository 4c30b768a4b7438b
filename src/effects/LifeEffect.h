#pragma once
// Heals or harms the owner on every firing.
#include "effects/TimedEffect.h"

class LifeEffect : public TimedEffect {
public:
    LifeEffect(int id, int teType, int duration, int cooldown, double value, int maxLimit);

    engine::RefPtr<LifeEffect> copy() const;

    void SetOwner(KV_Actor* actor) override;
    void Cast() override;
    void CastEffect() override;

    double value;  // life change per firing; negative harms
    int maxLimit;  // TimedEffectEnum::NUM_LIMIT keeps a heal within the owner's maximum life
};
