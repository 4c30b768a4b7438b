#pragma once
// Damage over time: on every firing a special hit with its stats, or a direct loss of life, for
// every actor of its range that passes its creature filters.
#include <string>

#include "effects/TimedEffect.h"
#include "engine/Geometry.h"

class MetaStatsList;

class TimedDmg : public TimedEffect {
public:
    static constexpr int DMGTYPE_SPECIAL = 0, DMGTYPE_DEF = 1;
    static constexpr int RANGE_SELF = 0, RANGE_SQUAD = 1, RANGE_ARMY = 2, RANGE_EVERYONE = 3;

    TimedDmg(int id, int teType, int duration, int cooldown, int range, const MetaStatsList* stats,
             const std::string& effectId, engine::Vec2 apEffect, int dmgType, int defDmg, int creatureType,
             int dontAffectCreature, const std::string& casterEffect, engine::Vec2 apCaster);

    engine::RefPtr<TimedDmg> copy() const;

    void CastEffect() override;

    engine::RefPtr<MetaStatsList> stats;  // the damage values of a special hit
    int dontAffectCreature;               // a creature genre never hit; 0 for none
    int creatureType;                     // the only creature genre hit; 0 for all
    std::string effectId;                 // hit animation on every target; "-" for none
    engine::Vec2 apEffect;
    int dmgType;
    int defDmg;                // life lost by each target for DMGTYPE_DEF
    std::string casterEffect;  // animation at the owner when it fires; "-" for none
    engine::Vec2 apCaster;
    int range;
};
