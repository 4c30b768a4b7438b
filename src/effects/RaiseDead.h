#pragma once
// The bearer's death raises a summon for its side.
#include "effects/DieEffects.h"

class RaiseDead : public DieEffects {
public:
    RaiseDead(int id, int raiseTimer, int raiseType);

    engine::RefPtr<RaiseDead> copy() const;

    void Cast() override;

    int raiseTimer;
    int raiseType;  // the summon type raised
};
