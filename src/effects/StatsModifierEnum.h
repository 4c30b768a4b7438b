#pragma once
// The stat modifiers, read from the "StatsModifierEnum" section; STATS_MODI slot N holds the
// modifier of id N.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/StatsModifier.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class StatsModifierEnum : public engine::Ref, public Singleton<StatsModifierEnum> {
public:
    static constexpr int NUM_INFINITE = -1;

    static DefinitionTable<StatsModifier, 20> STATS_MODI;
    static std::vector<engine::RefPtr<StatsModifier>> ALL;

    static StatsModifier* GetFromId(int id);
    static StatsModifier* CreateModifierEffect(int id, int type, int value, int limit);

    ~StatsModifierEnum() override;

private:
    friend class Singleton<StatsModifierEnum>;
    StatsModifierEnum();
};
