/*
 * Changes the owner's life by a fixed value at each firing, shows the change as floating text and
 * sends it as an event. Harm ends with a death check, while a heal may first be cut back to the
 * maximum life.
 */
#include "effects/LifeEffect.h"

#include <cmath>
#include <cstdio>

#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "effects/TimedEffectEnum.h"

namespace {
// The change as the label shows it: a sign and the whole number of points.
std::string labelOf(char sign, double amount) {
    char text[64];
    // Truncating first stops %.0f from rounding up: 2.7 is shown as 2, not 3.
    std::snprintf(text, sizeof text, "%c%.0f", sign, std::trunc(std::fabs(amount)));
    return text;
}
}  // namespace

LifeEffect::LifeEffect(int id, int teType, int duration, int cooldown, double value, int maxLimit)
    : TimedEffect(id, teType, duration, cooldown), value(value), maxLimit(maxLimit) {
    name = "LifeEffect";
}

engine::RefPtr<LifeEffect> LifeEffect::copy() const {
    return engine::adopt(new LifeEffect(id, teType, duration, countdown, value, maxLimit));
}

void LifeEffect::SetOwner(KV_Actor* actor) {
    TimedEffect::SetOwner(actor);
}

void LifeEffect::Cast() {
    TimedEffect::Cast();
}

void LifeEffect::CastEffect() {
    if (!owner) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectEvent event(owner, *this, id);
    const double before = owner->life;
    EffectChanges::AddLife(owner, value, event);
    if (value < 0) {
        EffectPlayer::FloatText(owner, labelOf('-', value));
        event.Send();
        // The label and event go out before the death check, while keep still holds the owner.
        owner->CheckDie();
        return;
    }
    if (maxLimit == TimedEffectEnum::NUM_LIMIT && owner->life > owner->maxLife) {
        owner->life = owner->maxLife;
        if (event.Active()) {
            // The recorded gain is replaced by the real one: from 95 to 105 with a maximum of 100,
            // the event reports 5, though the label still shows +10.
            event.changes.clear();
            if (owner->life != before) event.Touch(owner, "life", owner->life - before);
        }
    }
    EffectPlayer::FloatText(owner, labelOf('+', value));
    event.Send();
}
