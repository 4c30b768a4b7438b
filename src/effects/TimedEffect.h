#pragma once
// An effect on a countdown measured in battle turns. The five timed kinds share the countdown and
// differ in what happens when it fires (CastEffect).
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;

class TimedEffect : public SpecialEffect {
public:
    TimedEffect(int id, int teType, int duration, int cooldown);

    engine::RefPtr<TimedEffect> copy() const;

    virtual void SetOwner(KV_Actor* actor);
    // One tick of the countdown, once per turn.
    virtual void Cast();
    // What a firing does; the plain timed effect does nothing.
    virtual void CastEffect();
    // Takes this effect out of the owner's timed list (every occurrence).
    void RemoveEffect();

    // The turns between two firings ("CD").
    int GetCooldown() const override { return cooldown; }
    bool IsCastingTimedEffect() const override;

    KV_Actor* owner = nullptr;
    int id;
    int cooldown;
    int teType;  // kept from the file; no rule reads it
    int reserved = 0;
    int countdown;  // turns left until the next firing
    int duration;   // turns left until the effect ends; negative is endless
};
