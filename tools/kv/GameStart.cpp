/*
 * Brings the game from nothing to its start screen and describes its state as JSON.
 * applyServerUrls loads the settings and lays the command line's addresses over them;
 * startGameAtStartScreen launches the app, builds the game data and changes the scene. gameState
 * then reads the shared DataPool, the scene manager and the visible message windows without
 * changing them.
 */
#include "GameStart.h"

#include <functional>

#include "app/AppDelegate.h"
#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "net/ServerSettings.h"
#include "figures/FigureSheets.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/installScreens.h"
#include "effects/GameRegistries.h"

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

bool startGameAtStartScreen(AppDelegate& app, const KvOptions& options, std::string* error) {
    // Tests whether a seed was given, not its value, so a seed of 0 is honoured too.
    if (options.seed) app.setRandomSeed(*options.seed);
    app.applicationDidFinishLaunching();
    if (options.language) Singleton<KV_TextFactory>::instance().SetLanguage(*options.language);
    installScreens();
    // What the loading screen does before it hands over to the start screen.
    std::string loadError;
    InstallGameRegistries();
    DataPool::instance().prepareGameData(&loadError);
    // Failure shows only as text in loadError; the scene is not changed in that case.
    if (!loadError.empty()) {
        if (error) *error = loadError;
        return false;
    }
    KVUtils::LoadFigureSheets();  // the start screen's walkers are drawn from one of them
    SceneManager::getInstance()->changeScene(en_StartGameScene, false, 0, SceneManager::en_FadeBlack);
    // Steps one frame after asking for the scene, before the caller takes over.
    engine::Director::instance().stepFrames(1);
    return true;
}

namespace {
void collectMessages(engine::Node* node, nlohmann::json& out) {
    // A hidden node cuts off its whole subtree, so a window under it is not listed.
    if (!node || !node->isVisible()) return;
    if (auto* window = dynamic_cast<GeneralPopWindowLayer*>(node)) {
        if (!window->isClosing()) {
            auto* info = dynamic_cast<engine::Text*>(window->getWidgetByName("Label_Info"));
            // A window without the label still adds an empty string, so the list's length matches
            // the number of open windows.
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
    // Without a running scene the list stays an empty array.
    collectMessages(engine::Director::instance().getRunningScene(), popups);
    return {{"scene", static_cast<int>(SceneManager::getInstance()->getCurrentSceneId())},
            {"login", login},
            {"popups", popups}};
}
