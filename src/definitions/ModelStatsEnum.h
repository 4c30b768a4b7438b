#pragma once
// The stat kinds, read from the "modelStats" section; STATES slot N holds the stat of id N.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "definitions/ModelStats.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelStatsEnum : public engine::Ref, public Singleton<ModelStatsEnum> {
public:
    static DefinitionTable<ModelStats, 21> STATES;
    static std::vector<engine::RefPtr<ModelStats>> ALL;

    static ModelStats* GetFromId(int id);
    static ModelStats* CreateModelStats(int id, int type);

    ~ModelStatsEnum() override;

private:
    friend class Singleton<ModelStatsEnum>;
    ModelStatsEnum();
};
