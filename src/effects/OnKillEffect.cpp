/*
 * Holds the id and bearer shared by the kill rewards, whose subclasses override the empty Cast.
 */
#include "effects/OnKillEffect.h"

OnKillEffect::OnKillEffect(int id) : id(id) {
    name = "OnKillEffect";
}

engine::RefPtr<OnKillEffect> OnKillEffect::copy() const {
    return engine::adopt(new OnKillEffect(id));
}

void OnKillEffect::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void OnKillEffect::Cast() {}
