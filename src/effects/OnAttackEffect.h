#pragma once
// An extra area strike on every waitTime-th ordinary attack of its bearer.
#include <string>

#include "definitions/ModelAttack.h"
#include "definitions/SpecialEffect.h"
#include "engine/Geometry.h"
#include "engine/RefPtr.h"

class KV_Actor;
class MetaStatsList;

class OnAttackEffect : public SpecialEffect {
public:
    OnAttackEffect(int id, int waitTime, const std::string& effectId, engine::Vec2 ap, ModelAttack* attack,
                   const MetaStatsList* stats, const std::string& sfxId);

    // A fresh per-actor trigger from this definition, with no attack counted yet.
    engine::RefPtr<OnAttackEffect> copy() const;

    void SetOwner(KV_Actor* actor);
    virtual void Cast();
    void UseEffect();

    int id;
    std::string sfxId;     // "-" for none
    std::string effectId;  // strike animation at the owner's current target
    engine::Vec2 ap;
    int attackCount = 0;  // attacks since the last strike
    int waitTime;
    KV_Actor* owner = nullptr;
    engine::RefPtr<MetaStatsList> stats;  // damage values of the strike
    engine::RefPtr<ModelAttack> attack;   // its extents give the strike's area
};
