#pragma once
// A kill adds an amount to one of the bearer's stats.
#include "definitions/ModelStats.h"
#include "effects/OnKillEffect.h"

class OnKillStats : public OnKillEffect {
public:
    // stat may be null (a stat id outside the stat table): the reward then raises nothing.
    OnKillStats(int id, int amount, ModelStats* stat);

    engine::RefPtr<OnKillStats> copy() const;

    void Cast() override;

    engine::RefPtr<ModelStats> stat;
    int amount;
};
