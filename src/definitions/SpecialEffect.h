#pragma once
// The root of every special effect that equipment brings into a battle. Code holding an effect as a
// SpecialEffect tells its kind by name: each constructor overwrites the name with its own class name,
// so a finished object carries the name of its most derived class. The definitions ask an effect the
// few things a piece of equipment needs to know of it through the queries below, which the effect
// kinds answer for themselves; what an effect does in battle lives with the kinds.
#include <string>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaStatsList;

class SpecialEffect : public engine::Ref {
public:
    SpecialEffect();
    ~SpecialEffect() override;

    std::string name;

    // Whether this is one of the timed spells a caster casts, and the turns between two of its
    // castings: equipment without a reload time of its own reloads at that pace.
    virtual bool IsCastingTimedEffect() const { return false; }
    virtual int GetCooldown() const { return 0; }
    // Turns this effect adds to its bearer's casting time (negative shortens it).
    virtual int GetCastingTimeBonus() const { return 0; }

protected:
    // An effect's own stat list: a copy of the given values, or twenty zeros when there are none, so
    // that an effect without a list acts as one whose values are all 0.
    static engine::RefPtr<MetaStatsList> OwnStats(const MetaStatsList* stats);
};
