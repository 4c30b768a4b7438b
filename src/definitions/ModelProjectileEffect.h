#pragma once
// The visible and audible side of a ranged attack or spell: the flying animation and the one played
// on the target, the spell's effect type (how its targets are hit), the flight geometry, the sounds
// and, for spells, their own attack values.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaStatsList;

class ModelProjectileEffect : public engine::Ref {
public:
    static constexpr int TYPE_PROJECTILE = 0, TYPE_IDLESPELL = 1, TYPE_MELEEAOESPELL = 2,
                         TYPE_SQUADFRONTLINE = 3, TYPE_MELEESPLASHATTACK = 4, TYPE_BUFFSQUAD = 5,
                         TYPE_ALLUNITS = 6, TYPE_ALLENEMYUNITS = 7, TYPE_FULLLINE = 8, TYPE_MORPH = 9,
                         TYPE_BUFFEVERYONE = 10, TYPE_RAISEUNDEAD = 11, TYPE_ALLUNITS_SINGLE = 12,
                         TYPE_MELEERANDOMATTACK = 13, TYPE_FIRST3LINE = 14, TYPE_ALL_NON_UNDEAD = 15;
    // The slot of the bolt that reaches every distance whatever its effect type.
    static constexpr int INFINITE_RANGE_SLOT = 24;

    ModelProjectileEffect(int id, std::string effectAnimId, std::string onHitAnimId, int effectType,
                          double offsetY, double startOffsetY, engine::Vec2 ap, MetaStatsList* stats,
                          std::string attackSoundA, int attackSoundACount, std::string attackSoundB,
                          int attackSoundBCount);
    ~ModelProjectileEffect() override;

    // Whether units firing it act whatever their range: the area and squad spells, and the bolt in
    // MODELPROJECTILEEFFECT slot 24 (an empty slot 24 gives that privilege to nobody).
    bool IsInfiniteRange() const;

    engine::RefPtr<MetaStatsList> stats;  // null when the spell carries no attack values of its own
    std::string attackSoundA;             // played when it starts; "-" for none
    int attackSoundACount;                // variants of sound A, one drawn at random
    std::string attackSoundB;
    int attackSoundBCount;
    double offsetY;       // arc height, in units of a 1080-high screen
    double startOffsetY;  // start height above the shooter's figure, same units
    int effectType;
    int id;
    std::string effectAnimId;  // flying animation; "-" for none (the arrival only waits)
    std::string onHitAnimId;   // animation played on the target
    engine::Vec2 ap;           // anchor point of the effect picture
};
