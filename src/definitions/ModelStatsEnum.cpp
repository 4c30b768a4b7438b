/*
 * Loads the stat kinds into ALL, in file order, and into a table indexed by id, with a default in
 * slot 0 for failed look-ups.
 */
#include "definitions/ModelStatsEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"

DefinitionTable<ModelStats, 21> ModelStatsEnum::STATES;
std::vector<engine::RefPtr<ModelStats>> ModelStatsEnum::ALL;

ModelStatsEnum::ModelStatsEnum() {
    STATES.store(0, engine::adopt(new ModelStats(-1, -1)).get());
    forEachRecord("modelStats", "modelStats", [](const engine::PlistValue& r) {
        ModelStats* s = CreateModelStats(_ToInt(r.textOf("id")), _ToInt(r.textOf("type")));
        // ALL already owns the stat here, so the borrowed pointer is valid.
        STATES.store(s->id, s);
    });
}

ModelStatsEnum::~ModelStatsEnum() {
    STATES.clear();
    ALL.clear();
}

ModelStats* ModelStatsEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    // With duplicate ids, the first record in the file is returned.
    for (const auto& s : ALL)
        if (s->id == id) return s.get();
    return STATES[0];
}

ModelStats* ModelStatsEnum::CreateModelStats(int id, int type) {
    ALL.push_back(engine::adopt(new ModelStats(id, type)));
    return ALL.back().get();
}
