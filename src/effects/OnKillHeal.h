#pragma once
// A kill heals, or raises the maximum life of, the bearer or its squad, army or everyone.
#include "effects/OnKillEffect.h"

class OnKillHeal : public OnKillEffect {
public:
    // Heal types: REGEN heals up to the maximum life, DEF raises life and maximum life alike.
    static constexpr int REGEN = 0, DEF = 1;
    static constexpr int TARGET_SELF = 0, TARGET_SQUAD = 1, TARGET_ARMY = 2, TARGET_EVERYONE = 3;

    OnKillHeal(int id, int value, int healType, int targetSet);

    engine::RefPtr<OnKillHeal> copy() const;

    void Cast() override;

    int healType;
    int targetSet;
    int value;
};
