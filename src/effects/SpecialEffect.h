#pragma once
// The root of every special effect that equipment brings into a battle. Code holding an effect as a
// SpecialEffect tells its kind by name: each constructor overwrites the name with its own class name,
// so a finished object carries the name of its most derived class.
#include <string>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaStatsList;

class SpecialEffect : public engine::Ref {
public:
    SpecialEffect();
    ~SpecialEffect() override;

    std::string name;

protected:
    // An effect's own stat list: a copy of the given values, or twenty zeros when there are none, so
    // that an effect without a list acts as one whose values are all 0.
    static engine::RefPtr<MetaStatsList> OwnStats(const MetaStatsList* stats);
};
