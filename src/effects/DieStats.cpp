#include "effects/DieStats.h"

DieStats::DieStats(int id, int genreFilter, int range, ModelStats* stat, int value, int defenceBoost)
    : DieEffects(id),
      value(value),
      range(range),
      defenceBoost(defenceBoost),
      genreFilter(genreFilter),
      stat(stat) {
    name = "DieStats";
}

engine::RefPtr<DieStats> DieStats::copy() const {
    return engine::adopt(new DieStats(id, genreFilter, range, stat.get(), value, defenceBoost));
}

void DieStats::Cast() {}
