/*
 * Holds the state shared between screens and drives the building and release of the definition
 * registries. prepareGameData() reads the definition file and then runs the registry steps in
 * order; releaseGameData() undoes this backwards. After a login, loadGameProgress() and
 * loadLocalSet() prepare the player's own data. The remaining methods track which armies were
 * requested and count stamina back up from a number of seconds.
 */
#include "app/DataPool.h"

#include <cstdlib>

#include "app/KV_SfxFactory.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "engine/Director.h"
#include "engine/PlistReader.h"
#include "model/KV_GamePrefs.h"

engine::Size winSize;

DataPool::DataPool() : registrySteps_(CoreRegistrySteps()) {
    winSize = engine::Director::instance().getWinSize();
}

// Order matters, as later registries rely on earlier ones. Sounds and preferences are merely
// created here and have no release function.
std::vector<RegistryStep> DataPool::CoreRegistrySteps() {
    return {
        registryStep<ModelStatsEnum>("stats"),
        registryStep<ModelAttackEnum>("attacks"),
        registryStep<ModelAnimEnum>("animation sets"),
        registryStep<MetaSquadSpeedEnum>("squad speeds"),
        registryStep<ModelProjectileEffectEnum>("projectiles"),
        registryStep<ModelEquipementEnum>("equipment"),
        {"sounds", [] { KV_SfxFactory::instance(); }, nullptr},
        {"preferences", [] { Singleton<KV_GamePrefs>::instance(); }, nullptr},
        registryStep<ModelCampaignEnum>("campaign"),
    };
}

void DataPool::setRegistrySteps(std::vector<RegistryStep> steps) {
    registrySteps_ = std::move(steps);
}

// The registries are built even when reading failed, from whatever the reader returned. loadError
// is overwritten either way, so an empty string means no error was reported.
void DataPool::prepareGameData(std::string* loadError) {
    std::string error;
    definitions = engine::PlistReader::readDictionary("config/PrepareData.plist", &error);
    if (loadError) *loadError = error;
    buildRegistries();
}

void DataPool::buildRegistries() {
    // The registries' tables are statics of their own, destroyed at exit before the single instances
    // would be: release the instances first.
    static const bool releasedAtExit =
        std::atexit([] { Singleton<DataPool>::instance().releaseGameData(); }) == 0;
    (void)releasedAtExit;
    // The static above registers the exit handler once, however often this runs.
    for (const RegistryStep& step : registrySteps_) step.build();
}

void DataPool::releaseGameData() {
    // The progress holds pieces and speeds of the definitions going away.
    gameProgress.reset();
    for (auto step = registrySteps_.rbegin(); step != registrySteps_.rend(); ++step)
        if (step->release) step->release();
    definitions = engine::PlistValue::dict();
}

void DataPool::loadGameProgress() {
    if (gameProgress)
        gameProgress->ClearAllProgress();
    else
        gameProgress = engine::adopt(new KV_GameProgress());
}

void DataPool::loadLocalSet() {
    KV_GamePrefs& prefs = Singleton<KV_GamePrefs>::instance();
    const std::string stored = prefs.LoadLocal();
    if (stored.empty()) {
        prefs.SetFirstStart();
        return;
    }
    // Decoding comes before the completeness test, so that SaveLocal() writes the stored values
    // together with the defaults that filled the gaps.
    prefs.Decode(stored);
    // A record cut short has taken first-start values for what it lacked; keep them from now on.
    if (!KV_GamePrefs::IsComplete(stored)) prefs.SaveLocal();
}

// Armies count from 1: army 1 sets entry 0 and army 6 entry 5. Other numbers are ignored here and
// read as not requested below.
void DataPool::setArmyRequested(int army) {
    if (army >= 1 && army <= ARMY_COUNT) armyRequested[static_cast<std::size_t>(army - 1)] = true;
}

bool DataPool::isArmyRequested(int army) const {
    return army >= 1 && army <= ARMY_COUNT && armyRequested[static_cast<std::size_t>(army - 1)];
}

bool DataPool::isAllArmyRequested() const {
    for (bool fetched : armyRequested)
        if (!fetched) return false;
    return true;
}

int32_t DataPool::currentStamina() const {
    if (staminaRestoreTime <= 0) return maxStamina;
    // The division rounds down, so a point still partly missing counts as restored: with a maximum
    // of 10, 300 seconds a point and 650 seconds left, 650 / 300 = 2 and the result is 8.
    return maxStamina - secondsToFullStamina / staminaRestoreTime;
}

void DataPool::tickStamina() {
    if (!staminaTimerOn) return;
    if (staminaRestoreTime <= 0) {
        // Nothing can be counted down: stamina shows full and the countdown ends.
        secondsToFullStamina = 0;
        staminaTimerOn = false;
        topBarDirty = true;
        return;
    }
    if (secondsToFullStamina > 0) {
        --secondsToFullStamina;
        if (secondsToFullStamina % staminaRestoreTime == 0) topBarDirty = true;
    } else {
        // Reached on the tick after the count hit 0; a negative count is also set to 0.
        staminaTimerOn = false;
        secondsToFullStamina = 0;
    }
}
