#pragma once
// What every screen needs and no screen owns: the definition dictionary, the logged-in player's
// values sent by the server at login, and the flags by which one screen tells another that
// something changed. Reached through Singleton<DataPool>::instance().
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/RegistryStep.h"
#include "app/Singleton.h"
#include "engine/Geometry.h"
#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "model/KV_GameProgress.h"

class DataPool : public Singleton<DataPool> {
public:
    static constexpr int ARMY_COUNT = 6;

    // The root dictionary of "config/PrepareData.plist"; empty when the file is missing or broken.
    engine::PlistValue definitions;
    // The logged-in player's armies, collection and campaign progress; none before the first login.
    engine::RefPtr<KV_GameProgress> gameProgress;

    int32_t userId = -1;
    std::string password;  // kept in memory only
    std::string nickName;
    int32_t golds = 0;
    int32_t money = 0;
    int32_t maxStamina = 0;
    int32_t secondsToFullStamina = 0;
    int32_t staminaRestoreTime = 0;
    int32_t loginDay = 0;
    std::string curToken;  // kept in memory only
    bool staminaTimerOn = false;
    int32_t fightRecordId = 0;
    int32_t exchangePoints = 0;
    std::array<bool, ARMY_COUNT> armyRequested{};
    bool topBarDirty = false;
    bool loginStateChanged = false;
    bool loggedIn = false;

    // The definitions' own registries, in the order later ones rely on: stats, attacks, animation
    // sets, squad speeds, projectiles, equipment, sounds, preferences, campaign.
    static std::vector<RegistryStep> CoreRegistrySteps();
    // The registries to build from now on, in order (the core ones until a higher tier installs its
    // longer list); released in the opposite order.
    void setRegistrySteps(std::vector<RegistryStep> steps);
    const std::vector<RegistryStep>& registrySteps() const { return registrySteps_; }

    // Loads the definition file and builds every registry that does not exist yet, in the order
    // later registries rely on. loadError receives one line naming the file and the place when the
    // file could not be read.
    void prepareGameData(std::string* loadError = nullptr);
    // Builds every registry that does not exist yet from the definitions held now.
    void buildRegistries();
    // Releases every registry, latest built first, and empties the definitions (a tool loading
    // another data folder, tests); prepareGameData builds them again.
    void releaseGameData();

    // At every successful login: a new progress the first time, the same one emptied afterwards.
    void loadGameProgress();
    // At every successful login, after loadGameProgress: the stored preferences, or on the first
    // start the default ones, saved at once.
    void loadLocalSet();

    void setArmyRequested(int army);
    bool isArmyRequested(int army) const;
    bool isAllArmyRequested() const;

    // Stamina is not stored: max - secondsToFullStamina / staminaRestoreTime, in whole points. A
    // restore time of 0 or less counts as full, so a bad server value never divides by zero.
    int32_t currentStamina() const;
    // The once-a-second countdown started at game login.
    void tickStamina();

private:
    friend class Singleton<DataPool>;
    DataPool();

    std::vector<RegistryStep> registrySteps_;
};

// The engine's visible window size, recorded when the data pool is created; screens centre their
// temporary labels with it.
extern engine::Size winSize;
