/*
 * Stores the id and bearer for the raise triggers; its own Cast is empty, for subclasses to
 * override.
 */
#include "effects/OnRaiseUndead.h"

OnRaiseUndead::OnRaiseUndead(int id) : id(id) {
    name = "OnRaiseUndead";
}

engine::RefPtr<OnRaiseUndead> OnRaiseUndead::copy() const {
    return engine::adopt(new OnRaiseUndead(id));
}

void OnRaiseUndead::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void OnRaiseUndead::Cast() {}
