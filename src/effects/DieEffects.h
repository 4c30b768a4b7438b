#pragma once
// An effect that fires once when its bearer dies. The plain kind does nothing.
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;

class DieEffects : public SpecialEffect {
public:
    explicit DieEffects(int id);

    engine::RefPtr<DieEffects> copy() const;

    void SetOwner(KV_Actor* actor);
    virtual void Cast();

    int id;
    KV_Actor* owner = nullptr;
};
