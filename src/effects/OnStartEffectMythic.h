#pragma once
// A start effect that raises one stat of its bearer per mythic creature in the bearer's army.
#include "definitions/ModelStats.h"
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;

class OnStartEffectMythic : public SpecialEffect {
public:
    // stat may be null (a stat id outside the stat table): the effect then raises nothing.
    OnStartEffectMythic(int id, ModelStats* stat, int value, int defBoost);

    engine::RefPtr<OnStartEffectMythic> copy() const;

    void SetOwner(KV_Actor* actor);
    virtual void Cast();

    int id;
    int value;     // stat points per counted unit
    int defBoost;  // life added to the bearer
    bool armed = true;
    engine::RefPtr<ModelStats> stat;
    KV_Actor* owner = nullptr;
};
