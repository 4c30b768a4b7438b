#include "effects/OnKillStats.h"

OnKillStats::OnKillStats(int id, int amount, ModelStats* stat)
    : OnKillEffect(id), stat(stat), amount(amount) {
    name = "OnKillStats";
}

engine::RefPtr<OnKillStats> OnKillStats::copy() const {
    return engine::adopt(new OnKillStats(id, amount, stat.get()));
}

void OnKillStats::Cast() {}
