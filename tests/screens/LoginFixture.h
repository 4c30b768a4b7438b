#pragma once
// The login screens against the real account and game servers on 127.0.0.1 (free ports, a database
// in a fresh temporary folder), with the preference store, the device id file and the analytics
// log in that folder too, and protected storage held in memory. The game server of the screens
// fixture stays at hand as a stand-in for answers the real servers never give.
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "../server/StartLocalServers.h"
#include "ScreensFixture.h"
#include "app/SceneManager.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "engine/UserDefault.h"
#include "net/ListenerController.h"
#include "platform/Analytics.h"
#include "platform/DeviceId.h"
#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/StartGameScene.h"
#include "screens/installScreens.h"
#include "server/LocalServers.h"
#include "../support/GameRegistries.h"

// A platform whose device id the test sets, counting how often the game asks for it.
class CountingDeviceId : public platform::DeviceId {
public:
    std::string read() override {
        ++reads;
        return id;
    }
    std::string id = "5f0c1d2e3a4b5c6d7e8f90a1b2c3d4e5";
    int reads = 0;
};

class LoginTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        engine::UserDefault::instance().setFilePath(folder.path() + "/prefs.sqlite");
        platform::Analytics::instance().setFilePath(folder.path() + "/analytics.log");
        auto store = std::make_unique<platform::MemorySecretStore>();
        secrets = store.get();
        platform::SecretStore::install(std::move(store));
        auto device = std::make_unique<CountingDeviceId>();
        deviceId = device.get();
        platform::DeviceId::install(std::move(device));
        installScreens();

        std::string error;
        servers = startLocalServers(folder.path(), &error);
        ASSERT_NE(servers, nullptr) << error;
        ServerSettings::instance().setAccountUrl(servers->accountBaseUrl());
        ServerSettings::instance().setGameUrl(servers->gameBaseUrl());

        DataPool& pool = DataPool::instance();
        support::prepareGameData();
        pool.userId = -1;
        pool.password.clear();
        pool.curToken.clear();
        pool.nickName.clear();
        pool.golds = pool.money = pool.maxStamina = pool.secondsToFullStamina = pool.staminaRestoreTime = 0;
        pool.loginDay = 0;
        pool.staminaTimerOn = false;
        pool.loginStateChanged = false;
        pool.loggedIn = false;
    }
    void TearDown() override {
        ScreensTest::TearDown();
        servers.reset();
        engine::UserDefault::instance().setFilePath(":memory:");
        platform::Analytics::instance().setFilePath("");
    }

    // The start screen as scene 3 shows it.
    StartGameScene* showStartScreen() {
        SceneManager::getInstance()->changeScene(en_StartGameScene);
        step(2);
        engine::Scene* running = engine::Director::instance().getRunningScene();
        for (engine::Node* child : running->getChildren())
            if (auto* screen = dynamic_cast<StartGameScene*>(child)) return screen;
        return nullptr;
    }
    // The state of a start screen after the channel reported a second logout: the logged-in look
    // with no identity, where the start button logs the device in.
    StartGameScene* showStartScreenWithoutIdentity() {
        StartGameScene* screen = showStartScreen();
        DataPool::instance().loggedIn = false;
        DataPool::instance().loginStateChanged = true;
        step(1);
        return screen;
    }
    bool waitForScene(EnumSceneType id) {
        return waitUntil([id] { return SceneManager::getInstance()->getCurrentSceneId() == id; });
    }
    bool waitForAnswers() {
        return waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; });
    }
    static engine::Scene* running() { return engine::Director::instance().getRunningScene(); }

    template <class T>
    static T* openWindow() {
        T* window = T::create();
        running()->addChild(window, ListenerController::LOGIN_WINDOW_Z_ORDER);
        return window;
    }
    // An account the account server knows from now on.
    bool knownAccount(const std::string& name, const std::string& password) {
        httplib::Client client("127.0.0.1", servers->accountPort());
        return static_cast<bool>(client.Post("/quorvuserserver/htdocs/accountLogin.php",
                                             "account=" + name + "&pass_word=" + password,
                                             "application/x-www-form-urlencoded"));
    }
    // Opens a login or registration window on a fresh start screen (with the account server gone
    // when asked), types the account into it and taps the button; true once the answer was handled.
    template <class T>
    bool submitInWindow(const char* account, const char* password, bool serverGone, const char* button) {
        ServerSettings::instance().setAccountUrl(servers->accountBaseUrl());
        if (serverGone) accountServerGone();
        if (!showStartScreen()) return false;
        T* window = openWindow<T>();
        step(20);
        window->getAccountField()->setString(account);
        window->getPasswordField()->setString(password);
        std::string error;
        if (!play(std::string("tap ") + button, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        if (!waitForAnswers()) return false;
        step(20);
        return true;
    }

    // The texts of the message windows open anywhere in the running scene.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        collect(running(), out);
        return out;
    }
    static void collect(engine::Node* node, std::vector<std::string>& out) {
        if (auto* window = dynamic_cast<GeneralPopWindowLayer*>(node)) {
            if (!window->isClosing())
                if (auto* info = dynamic_cast<engine::Text*>(window->getWidgetByName("Label_Info")))
                    out.push_back(info->getString());
        }
        for (engine::Node* child : node->getChildren()) collect(child, out);
    }
    static std::string text(const char* id) { return KV_TextFactory::GetMsg(id); }

    std::string analyticsLog() const {
        std::ifstream in(folder.path() + "/analytics.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Points a server at a port nobody listens on.
    void accountServerGone() {
        ServerSettings::instance().setAccountUrl(
            "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/quorvuserserver/htdocs/");
    }
    void gameServerGone() {
        ServerSettings::instance().setGameUrl(
            "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/quorvgameserver/htdocs/");
    }

    TempFolder folder;
    std::unique_ptr<server::LocalServers> servers;
    platform::MemorySecretStore* secrets = nullptr;
    CountingDeviceId* deviceId = nullptr;
};
