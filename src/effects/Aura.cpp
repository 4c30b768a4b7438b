#include "effects/Aura.h"

#include "model/MetaStatsList.h"

Aura::Aura(int id, int range, const MetaStatsList* stats, int lifeBonus, int rangeBonus,
           int casterReloadBonus, int rangedReloadBonus, int genreFilter)
    : stats(OwnStats(stats)),
      id(id),
      range(range),
      genreFilter(genreFilter),
      casterReloadBonus(casterReloadBonus),
      rangedReloadBonus(rangedReloadBonus),
      rangeBonus(rangeBonus),
      lifeBonus(lifeBonus) {
    name = "Aura";
}

engine::RefPtr<Aura> Aura::copy() const {
    return engine::adopt(new Aura(id, range, stats.get(), lifeBonus, rangeBonus, casterReloadBonus,
                                  rangedReloadBonus, genreFilter));
}

void Aura::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void Aura::Cast() {}

void Aura::RemoveAura() {}
