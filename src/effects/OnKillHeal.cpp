#include "effects/OnKillHeal.h"

OnKillHeal::OnKillHeal(int id, int value, int healType, int targetSet)
    : OnKillEffect(id), healType(healType), targetSet(targetSet), value(value) {
    name = "OnKillHeal";
}

engine::RefPtr<OnKillHeal> OnKillHeal::copy() const {
    return engine::adopt(new OnKillHeal(id, value, healType, targetSet));
}

void OnKillHeal::Cast() {}
