#pragma once
// A change to a unit's casting time or life, applied once when its actor is created. It has no owner:
// the actor's effect manager applies the modifiers to the actor directly.
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class StatsModifier : public SpecialEffect {
public:
    static constexpr int TYPE_CASTINGTIME = 0, TYPE_LIFE = 1;

    StatsModifier(int id, int type, int value, int limit);

    engine::RefPtr<StatsModifier> copy() const;

    int GetCastingTimeBonus() const override { return type == TYPE_CASTINGTIME ? value : 0; }

    int type;
    int value;  // turns of casting time (negative shortens) or points of life
    int id;
    int limit;  // the lowest reload time, or the lowest life, the modifiers may produce
};
