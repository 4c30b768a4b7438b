#pragma once
// A kill raises a summon for the bearer's side.
#include "effects/OnKillEffect.h"

class OnKillRaiseUndead : public OnKillEffect {
public:
    OnKillRaiseUndead(int id, int raiseTime, int summonType);

    engine::RefPtr<OnKillRaiseUndead> copy() const;

    void Cast() override;

    int raiseTime;
    int summonType;
};
