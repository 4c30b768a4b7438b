/*
 * Adds the same stats to every actor of both armies that passes the genre filter, with an
 * animation at each. One event serves the whole firing: AddStats receives it for each actor, and
 * it is sent after the loop. Nothing here takes a boost back, so firings add up: three of +5 come
 * to +15.
 */
#include "effects/TimedStatsBoost.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "effects/EffectTargets.h"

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

// A copy of a definition with CD 4 counts down to 0 in four ticks and fires on the fifth, if its
// duration lasts that long.
engine::RefPtr<TimedStatsBoost> TimedStatsBoost::copy() const {
    return engine::adopt(
        new TimedStatsBoost(id, teType, duration, countdown, stats.get(), creatureType, range, fxId, apFx));
}

void TimedStatsBoost::CastEffect() {
    // Only the boost for everyone has targets; the narrower ranges exist in the file format but
    // hand out nothing.
    if (!owner || range != RANGE_EVERYONE) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List all;
    EffectTargets::AppendArmy(EffectTargets::OwnArmy(owner), all);
    EffectTargets::AppendArmy(EffectTargets::OtherArmy(owner), all);
    EffectEvent event(owner, *this, id);
    // The owner's layer takes all the animations, even those at actors of the other army.
    engine::Node* layer = EffectPlayer::LayerOf(owner);
    const float scale = BattleGlobal::instance().effectScale;
    for (const auto& a : all) {
        if (!EffectTargets::PassesGenre(a.get(), creatureType)) continue;
        EffectPlayer::Play(fxId, layer, a->getPosition(), apFx, scale, EffectPlayer::Z_EFFECT, 1.0f);
        EffectChanges::AddStats(a.get(), stats.get(), 1, event);
    }
    event.Send();
}
