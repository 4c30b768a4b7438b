/*
 * Supplies the plain death effect, which remembers its bearer and whose Cast deliberately changes
 * nothing.
 */
#include "effects/DieEffects.h"

DieEffects::DieEffects(int id) : id(id) {
    name = "DieEffects";
}

engine::RefPtr<DieEffects> DieEffects::copy() const {
    return engine::adopt(new DieEffects(id));
}

void DieEffects::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void DieEffects::Cast() {}
