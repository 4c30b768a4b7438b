#pragma once
// A trigger that fires whenever the battle raises an undead for its bearer's side. The plain kind
// does nothing.
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;

class OnRaiseUndead : public SpecialEffect {
public:
    static constexpr int RANGE_SQUAD = 0, RANGE_ARMY = 1, RANGE_ALL = 2, RANGE_ENNEMYARMY = 3;

    explicit OnRaiseUndead(int id);

    engine::RefPtr<OnRaiseUndead> copy() const;

    void SetOwner(KV_Actor* actor);
    virtual void Cast();

    int id;
    KV_Actor* owner = nullptr;
};
