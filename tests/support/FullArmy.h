#pragma once
// The largest army a campaign stage's pieces make: the stage's army with its first squad's layout
// repeated in all five squads. The equality test of the two clock modes and the battle benchmark
// fight with it.
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelCampaignSection.h"
#include "engine/RefPtr.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"

namespace support {

inline engine::RefPtr<KV_MetaArmy> fullArmyOf(int chapter, int stage) {
    KV_MetaArmy* source = ModelCampaignEnum::CAMPAIGN_INFO->GetSection(chapter, stage, true)->GetMetaArmy();
    engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(-1));
    army->Copy(*source);
    for (int n = 2; n <= KV_MetaArmy::SQUAD_COUNT; ++n) {
        KV_MetaSquad* squad = army->GetSquad(n);
        const int id = squad->id, column = squad->column;
        squad->Copy(*army->GetSquad(1));
        squad->id = id;
        squad->column = column;
    }
    return army;
}

}  // namespace support
