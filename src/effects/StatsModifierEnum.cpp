/*
 * Loads the stat modifiers into an id table and a list, and looks them up by id. Each record
 * becomes a modifier held in ALL and stored in the table, and an id not found in ALL yields the
 * entry in slot 0.
 */
#include "effects/StatsModifierEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"

DefinitionTable<StatsModifier, 20> StatsModifierEnum::STATS_MODI;
std::vector<engine::RefPtr<StatsModifier>> StatsModifierEnum::ALL;

StatsModifierEnum::StatsModifierEnum() {
    // Type -1 is neither casting time nor life, so an actor's manager files a copy of this
    // placeholder nowhere.
    STATS_MODI.store(0, engine::adopt(new StatsModifier(-1, -1, -1, NUM_INFINITE)).get());
    forEachRecord("StatsModifierEnum", "StatsModifierEnum", [](const engine::PlistValue& r) {
        StatsModifier* m = CreateModifierEffect(_ToInt(r.textOf("id")), _ToInt(r.textOf("smType")),
                                                _ToInt(r.textOf("value")), _ToInt(r.textOf("limit")));
        STATS_MODI.store(m->id, m);
    });
}

StatsModifierEnum::~StatsModifierEnum() {
    // The static containers outlive the instance, so they are emptied to keep a later load from
    // adding to old entries.
    STATS_MODI.clear();
    ALL.clear();
}

StatsModifier* StatsModifierEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    for (const auto& m : ALL)
        if (m->id == id) return m.get();
    return STATS_MODI[0];
}

StatsModifier* StatsModifierEnum::CreateModifierEffect(int id, int type, int value, int limit) {
    ALL.push_back(engine::adopt(new StatsModifier(id, type, value, limit)));
    return ALL.back().get();
}
