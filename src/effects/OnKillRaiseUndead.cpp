#include "effects/OnKillRaiseUndead.h"

OnKillRaiseUndead::OnKillRaiseUndead(int id, int raiseTime, int summonType)
    : OnKillEffect(id), raiseTime(raiseTime), summonType(summonType) {
    name = "OnKillRaiseUndead";
}

engine::RefPtr<OnKillRaiseUndead> OnKillRaiseUndead::copy() const {
    return engine::adopt(new OnKillRaiseUndead(id, raiseTime, summonType));
}

void OnKillRaiseUndead::Cast() {}
