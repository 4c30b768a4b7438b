/*
 * Sets the root name and builds stat lists that share no object with the list passed in.
 */
#include "definitions/SpecialEffect.h"

#include "model/MetaStatsList.h"

SpecialEffect::SpecialEffect() : name("SpecialEffect") {}

SpecialEffect::~SpecialEffect() = default;

engine::RefPtr<MetaStatsList> SpecialEffect::OwnStats(const MetaStatsList* stats) {
    return engine::adopt(stats ? new MetaStatsList(stats->values()) : new MetaStatsList());
}
