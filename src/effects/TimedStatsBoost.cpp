#include "effects/TimedStatsBoost.h"

#include "model/MetaStatsList.h"

TimedStatsBoost::TimedStatsBoost(int id, int teType, int duration, int cooldown, const MetaStatsList* stats,
                                 int creatureType, int range, const std::string& fxId, engine::Vec2 apFx)
    : TimedEffect(id, teType, duration, cooldown),
      stats(OwnStats(stats)),
      fxId(fxId),
      apFx(apFx),
      creatureType(creatureType),
      range(range) {
    name = "TimedStatsBoost";
}

engine::RefPtr<TimedStatsBoost> TimedStatsBoost::copy() const {
    return engine::adopt(
        new TimedStatsBoost(id, teType, duration, countdown, stats.get(), creatureType, range, fxId, apFx));
}

void TimedStatsBoost::CastEffect() {}
