#include "effects/OnStartEffect.h"

OnStartEffect::OnStartEffect(int id, int genreFilter, int value, int count)
    : id(id), value(value), count(count), genreFilter(genreFilter) {
    name = "OnStartEffect";
}

engine::RefPtr<OnStartEffect> OnStartEffect::copy() const {
    return engine::adopt(new OnStartEffect(id, genreFilter, value, count));
}

void OnStartEffect::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void OnStartEffect::Cast() {}
