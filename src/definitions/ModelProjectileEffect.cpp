/*
 * Builds a projectile definition from already converted values and decides, from its effect type
 * or failing that its id, whether the units firing it are bound by range.
 */
#include "definitions/ModelProjectileEffect.h"

#include <utility>

#include "definitions/ModelProjectileEffectEnum.h"
#include "model/MetaStatsList.h"

// A null stats is allowed; otherwise the member holds a counted reference to the list.
ModelProjectileEffect::ModelProjectileEffect(int id, std::string effectAnimId, std::string onHitAnimId,
                                             int effectType, double offsetY, double startOffsetY,
                                             engine::Vec2 ap, MetaStatsList* stats, std::string attackSoundA,
                                             int attackSoundACount, std::string attackSoundB,
                                             int attackSoundBCount)
    : stats(stats),
      attackSoundA(std::move(attackSoundA)),
      attackSoundACount(attackSoundACount),
      attackSoundB(std::move(attackSoundB)),
      attackSoundBCount(attackSoundBCount),
      offsetY(offsetY),
      startOffsetY(startOffsetY),
      effectType(effectType),
      id(id),
      effectAnimId(std::move(effectAnimId)),
      onHitAnimId(std::move(onHitAnimId)),
      ap(ap) {}

// Defined here because the header only forward-declares MetaStatsList, and releasing stats needs
// the full type.
ModelProjectileEffect::~ModelProjectileEffect() = default;

bool ModelProjectileEffect::IsInfiniteRange() const {
    // Single-target and splash types, such as 4, 12 and 13, are not listed and fall through to the
    // id test.
    switch (effectType) {
        case TYPE_MELEEAOESPELL:
        case TYPE_SQUADFRONTLINE:
        case TYPE_BUFFSQUAD:
        case TYPE_ALLUNITS:
        case TYPE_ALLENEMYUNITS:
        case TYPE_FULLLINE:
        case TYPE_MORPH:
        case TYPE_BUFFEVERYONE:
        case TYPE_RAISEUNDEAD:
        case TYPE_FIRST3LINE:
        case TYPE_ALL_NON_UNDEAD:
            return true;
        default:
            break;
    }
    // The match is by id, so a definition sharing the bolt's id passes too.
    const ModelProjectileEffect* bolt = ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[INFINITE_RANGE_SLOT];
    return bolt && bolt->id == id;
}
