#include "GameStart.h"

#include <chrono>
#include <functional>
#include <thread>

#include "CampaignState.h"
#include "app/AppDelegate.h"
#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "effects/GameRegistries.h"
#include "engine/AsyncLoader.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TransitionScene.h"
#include "figures/GameLoading.h"
#include "net/ServerSettings.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/LoadingScene.h"
#include "screens/installScreens.h"

bool applyServerUrls(const ServerUrls& urls, std::string* error, std::vector<std::string>* problems) {
    ServerSettings& settings = ServerSettings::instance();
    // The settings file lives in the data folder chosen on the command line.
    settings.load(problems);
    if (!urls.accountUrl.empty() && !settings.setAccountUrl(urls.accountUrl)) {
        if (error) *error = "--account-url must be https, or http to this machine: " + urls.accountUrl;
        return false;
    }
    if (!urls.gameUrl.empty() && !settings.setGameUrl(urls.gameUrl)) {
        if (error) *error = "--game-url must be https, or http to this machine: " + urls.gameUrl;
        return false;
    }
    return true;
}

void startGameAtLoadingScreen(AppDelegate& app, const KvOptions& options) {
    if (options.seed) app.setRandomSeed(*options.seed);
    // The registries first, then the screens: the launch shows the loading screen, one of them.
    InstallGameRegistries();
    installScreens();
    // Each game the tools start loads afresh, as a new process of the game would; the game's own
    // counter is never set back within one run.
    LoadingScene::static_nLoadStep = 1;
    app.applicationDidFinishLaunching();
    if (options.language) Singleton<KV_TextFactory>::instance().SetLanguage(*options.language);
}

bool startGameAtStartScreen(AppDelegate& app, const KvOptions& options, std::string* error) {
    startGameAtLoadingScreen(app, options);
    // The loading screen reads its files on worker threads, so real time must pass; headless frames
    // run until it has handed over to the start screen and the fade has ended.
    engine::Director& director = engine::Director::instance();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(LOADING_SECONDS_AT_MOST);
    // Handed over: the loading screen is gone and no fade is running (the start screen, or a
    // screen it moved on to by itself).
    auto started = [&director] {
        return SceneManager::getInstance()->getCurrentSceneId() != en_LoadingScene &&
               !dynamic_cast<engine::TransitionScene*>(director.getRunningScene());
    };
    while (!started()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            if (error)
                *error = "the loading screen did not finish (step " +
                         std::to_string(LoadingScene::static_nLoadStep) + ", scene " +
                         std::to_string(SceneManager::getInstance()->getCurrentSceneId()) + ", " +
                         std::to_string(engine::AsyncLoader::instance().jobsInFlight()) + " loads in flight)";
            return false;
        }
        director.stepFrames(1);
        if (LoadingScene::static_nLoadStep == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!GameLoading::lastError().empty()) {
        if (error) *error = GameLoading::lastError();
        return false;
    }
    director.stepFrames(1);
    return true;
}

namespace {
void collectMessages(engine::Node* node, nlohmann::json& out) {
    if (!node || !node->isVisible()) return;
    if (auto* window = dynamic_cast<GeneralPopWindowLayer*>(node)) {
        if (!window->isClosing()) {
            auto* info = dynamic_cast<engine::Text*>(window->getWidgetByName("Label_Info"));
            out.push_back(info ? info->getString() : std::string());
        }
    }
    for (engine::Node* child : node->getChildren()) collectMessages(child, out);
}
}  // namespace

nlohmann::json gameState() {
    const DataPool& pool = DataPool::instance();
    nlohmann::json login = {
        {"userId", pool.userId},
        {"nickName", pool.nickName},
        {"golds", pool.golds},
        {"money", pool.money},
        {"maxStamina", pool.maxStamina},
        {"secondsToFullStamina", pool.secondsToFullStamina},
        {"staminaRestoreTime", pool.staminaRestoreTime},
        {"loginDay", pool.loginDay},
        {"hasToken", !pool.curToken.empty()},
    };
    nlohmann::json popups = nlohmann::json::array();
    collectMessages(engine::Director::instance().getRunningScene(), popups);
    return {{"scene", static_cast<int>(SceneManager::getInstance()->getCurrentSceneId())},
            {"login", login},
            {"popups", popups},
            {"campaign", campaignState()},
            {"collection", collectionState()}};
}
