#pragma once
// Each raise buffs the stats and life of a creature genre across the battlefield.
#include "effects/OnRaiseUndead.h"

class MetaStatsList;

class OnRaiseUndeadBuff : public OnRaiseUndead {
public:
    OnRaiseUndeadBuff(int id, const MetaStatsList* stats, int defModifier, int range, int genreFilter);

    engine::RefPtr<OnRaiseUndeadBuff> copy() const;

    void Cast() override;

    int defModifier;  // added to life and maximum life
    int range;
    int genreFilter;  // 0 for all
    engine::RefPtr<MetaStatsList> stats;
};
