#include "effects/OnRaiseUndeadBuff.h"

#include "model/MetaStatsList.h"

OnRaiseUndeadBuff::OnRaiseUndeadBuff(int id, const MetaStatsList* stats, int defModifier, int range,
                                     int genreFilter)
    : OnRaiseUndead(id),
      defModifier(defModifier),
      range(range),
      genreFilter(genreFilter),
      stats(OwnStats(stats)) {
    name = "OnRaiseUndeadBuff";
}

engine::RefPtr<OnRaiseUndeadBuff> OnRaiseUndeadBuff::copy() const {
    return engine::adopt(new OnRaiseUndeadBuff(id, stats.get(), defModifier, range, genreFilter));
}

void OnRaiseUndeadBuff::Cast() {}
