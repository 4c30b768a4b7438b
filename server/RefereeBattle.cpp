/*
 * Fights one battle to its end without a screen and returns its result. The content must be loaded
 * before the first fight, since campaign opponents come from the loaded definitions. Fights share
 * process-wide state, such as the sound switch and the battle seed, so they have to run one after
 * another.
 */
#include "server/RefereeBattle.h"

#include "app/Sound.h"
#include "battle/BattleDriver.h"
#include "battle/BattleGlobal.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelCampaignSection.h"
#include "effects/GameRegistries.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "figures/GameLoading.h"
#include "model/KV_MetaArmy.h"

namespace server {

bool RefereeBattle::load(const std::string& dataFolder, std::string* error) {
    engine::FileUtils::instance().setDataRoot(dataFolder);
    InstallGameRegistries();
    std::string why;
    if (!GameLoading::loadAll(&why)) {
        if (error) *error = "cannot load the battles from " + dataFolder + ": " + why;
        return false;
    }
    return true;
}

int RefereeBattle::fight(const RefereeFight& f) {
    // Nobody listens; the sounds' random draws still happen, as they do on the battle screen.
    g_isSoundOn = false;
    engine::RefPtr<KV_MetaArmy> player = engine::adopt(new KV_MetaArmy(-1));
    player->Decode(f.playerArmy);
    engine::RefPtr<KV_MetaArmy> enemy = engine::adopt(new KV_MetaArmy(-1));
    if (f.chapter > 0) {
        // Missing campaign data or a stage of 0 or less ends as kNoSuchStage, without a lookup.
        ModelCampaignSection* section =
            ModelCampaignEnum::CAMPAIGN_INFO && f.stage > 0
                ? ModelCampaignEnum::CAMPAIGN_INFO->GetSection(f.chapter, f.stage, f.mainLine)
                : nullptr;
        if (!section) return kNoSuchStage;
        if (KV_MetaArmy* army = section->GetMetaArmy()) enemy->Copy(*army);
    } else {
        enemy->Decode(f.enemyArmy);
    }
    BattleDriver driver;
    driver.Setup(player.get(), enemy.get(), false);
    // The seed goes in after Setup and before Start, so that the turn loop begins with this
    // fight's value.
    BattleGlobal::instance().battleSeed = f.seed;
    driver.Start();
    const int result = driver.RunToEnd();
    driver.Close();
    return result;
}

}  // namespace server
