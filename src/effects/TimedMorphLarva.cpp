/*
 * Ends a larva's growth when the countdown inherited from TimedEffect fires: the larva flag is
 * cleared, the view changes face, and the growth animation and event go out.
 */
#include "effects/TimedMorphLarva.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "figures/UnitView.h"

TimedMorphLarva::TimedMorphLarva(int id, int teType, int duration, int cooldown)
    : TimedEffect(id, teType, duration, cooldown) {
    name = "TimedMorphLarva";
}

engine::RefPtr<TimedMorphLarva> TimedMorphLarva::copy() const {
    // The remaining countdown becomes the copy's cooldown, so an effect ticked down from 5 to 3
    // would copy with a cooldown of 3.
    return engine::adopt(new TimedMorphLarva(id, teType, duration, countdown));
}

void TimedMorphLarva::CastEffect() {
    // A figure grows up once: a growth timer made endless (shortened past its end) finds it grown.
    if (!owner || !owner->isLarva) return;
    // Holds the actor until the function returns, whatever the calls below release.
    engine::RefPtr<KV_Actor> keep(owner);
    EffectEvent event(owner, *this, id);
    event.Touch(owner, "grows");
    owner->isLarva = false;
    if (owner->view) owner->view->SetLarvaHumanFace();
    EffectPlayer::Play("ID_FX_LARVA", EffectPlayer::LayerOf(owner), owner->getPosition(), {0.5f, 0.5f},
                       BattleGlobal::instance().effectScale, EffectPlayer::Z_EFFECT, 1.0f,
                       owner->team == BattleGlobal::TEAM2);
    event.Send();
}
