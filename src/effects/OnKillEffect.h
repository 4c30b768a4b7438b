#pragma once
// A reward for a bearer that has killed an enemy. The plain kind rewards nothing.
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;

class OnKillEffect : public SpecialEffect {
public:
    explicit OnKillEffect(int id);

    engine::RefPtr<OnKillEffect> copy() const;

    void SetOwner(KV_Actor* actor);
    virtual void Cast();

    int id;
    KV_Actor* owner = nullptr;
};
