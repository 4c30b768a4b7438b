#include "effects/RaiseDead.h"

RaiseDead::RaiseDead(int id, int raiseTimer, int raiseType)
    : DieEffects(id), raiseTimer(raiseTimer), raiseType(raiseType) {
    name = "RaiseDead";
}

engine::RefPtr<RaiseDead> RaiseDead::copy() const {
    return engine::adopt(new RaiseDead(id, raiseTimer, raiseType));
}

void RaiseDead::Cast() {}
