/*
 * Carries one modifier's four numbers and copies them unchanged; the sums and bounds are worked
 * out in SpecialEffectManager.
 */
#include "effects/StatsModifier.h"

StatsModifier::StatsModifier(int id, int type, int value, int limit)
    : type(type), value(value), id(id), limit(limit) {
    name = "StatsModifier";
}

engine::RefPtr<StatsModifier> StatsModifier::copy() const {
    return engine::adopt(new StatsModifier(id, type, value, limit));
}
