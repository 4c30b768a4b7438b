#include "effects/TimedDmg.h"

#include "model/MetaStatsList.h"

TimedDmg::TimedDmg(int id, int teType, int duration, int cooldown, int range, const MetaStatsList* stats,
                   const std::string& effectId, engine::Vec2 apEffect, int dmgType, int defDmg,
                   int creatureType, int dontAffectCreature, const std::string& casterEffect,
                   engine::Vec2 apCaster)
    : TimedEffect(id, teType, duration, cooldown),
      stats(OwnStats(stats)),
      dontAffectCreature(dontAffectCreature),
      creatureType(creatureType),
      effectId(effectId),
      apEffect(apEffect),
      dmgType(dmgType),
      defDmg(defDmg),
      casterEffect(casterEffect),
      apCaster(apCaster),
      range(range) {
    name = "TimedDmg";
}

engine::RefPtr<TimedDmg> TimedDmg::copy() const {
    return engine::adopt(new TimedDmg(id, teType, duration, countdown, range, stats.get(), effectId, apEffect,
                                      dmgType, defDmg, creatureType, dontAffectCreature, casterEffect,
                                      apCaster));
}

void TimedDmg::CastEffect() {}
