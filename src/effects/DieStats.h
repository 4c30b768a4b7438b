#pragma once
// A last blessing: the bearer's death raises a stat and the life of a creature genre on the whole
// battlefield.
#include "definitions/ModelStats.h"
#include "effects/DieEffects.h"

class DieStats : public DieEffects {
public:
    // The only range that acts; every blessing read from the definitions gets it.
    static constexpr int RANGE_ALL = 2;

    // stat may be null (the stat table lacks it): the blessing then raises no stat.
    DieStats(int id, int genreFilter, int range, ModelStats* stat, int value, int defenceBoost);

    engine::RefPtr<DieStats> copy() const;

    void Cast() override;

    int value;  // points added to the stat
    int range;
    int defenceBoost;  // life added
    int genreFilter;   // 0 for all
    engine::RefPtr<ModelStats> stat;
};
