#pragma once
// A start effect, cast once right after the auras: a battle-wide rule chosen by its fixed slot, or
// life for the bearer per counted unit of a genre.
#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;

class OnStartEffect : public SpecialEffect {
public:
    // Whose units are counted.
    static constexpr int COUNT_ALL = 0, COUNT_ALLIES = 1, COUNT_ENEMIES = 2;

    OnStartEffect(int id, int genreFilter, int value, int count);

    engine::RefPtr<OnStartEffect> copy() const;

    void SetOwner(KV_Actor* actor);
    virtual void Cast();

    int id;
    int value;  // life per counted unit
    int count;
    bool armed = true;
    int genreFilter;  // 0 for all
    KV_Actor* owner = nullptr;
};
