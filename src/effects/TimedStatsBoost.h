#pragma once
// Stat boosts on every firing, added for good to every actor of its range that passes its creature
// filter.
#include <string>

#include "effects/TimedEffect.h"
#include "engine/Geometry.h"

class MetaStatsList;

class TimedStatsBoost : public TimedEffect {
public:
    static constexpr int RANGE_SELF = 0, RANGE_SQUAD = 1, RANGE_ARMY = 2, RANGE_EVERYONE = 3;

    TimedStatsBoost(int id, int teType, int duration, int cooldown, const MetaStatsList* stats,
                    int creatureType, int range, const std::string& fxId, engine::Vec2 apFx);

    engine::RefPtr<TimedStatsBoost> copy() const;

    void CastEffect() override;

    engine::RefPtr<MetaStatsList> stats;  // added per firing
    std::string fxId;                     // animation on each boosted actor
    engine::Vec2 apFx;
    int creatureType;  // 0 for all
    int range;
};
