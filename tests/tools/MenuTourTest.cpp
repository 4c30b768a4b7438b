// The menu tour script end to end: the game headless through its loading screen against the local
// servers on 127.0.0.1, the main menu, the settings and the way back, and what it left behind.
#include "PlayCommand.h"

#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../platform/TempFolder.h"
#include "../server/StartLocalServers.h"
#include "app/DataPool.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "model/KV_GamePrefs.h"
#include "net/ServerSettings.h"
#include "platform/Analytics.h"
#include "platform/DesktopDeviceId.h"
#include "platform/DeviceId.h"
#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"
#include "server/LocalServers.h"

namespace {

class MenuTourTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::instance().getDataRoot();
        engine::UserDefault::instance().setFilePath(folder.path() + "/prefs.sqlite");
        platform::Analytics::instance().setFilePath(folder.path() + "/analytics.log");
        platform::SecretStore::install(std::make_unique<platform::MemorySecretStore>());
        platform::DeviceId::install(
            std::make_unique<platform::DesktopDeviceId>(folder.path() + "/device_id"));
        std::string error;
        servers = startLocalServers(folder.path(), &error);
        ASSERT_NE(servers, nullptr) << error;
        options.dataDir = std::string(KV_SOURCE_DIR) + "/data";
        options.seed = 7;
        DataPool& pool = DataPool::instance();
        pool.userId = -1;
        pool.password.clear();
        pool.curToken.clear();
        pool.nickName.clear();
        pool.loggedIn = false;
        pool.loginStateChanged = false;
    }
    void TearDown() override {
        servers.reset();
        KV_GamePrefs::instance().SetFirstStart();
        ServerSettings::instance().resetToDefaults();
        engine::UserDefault::instance().setFilePath(":memory:");
        platform::Analytics::instance().setFilePath("");
        engine::FileUtils::instance().setDataRoot(previousRoot);
    }

    TempFolder folder;
    std::unique_ptr<server::LocalServers> servers;
    KvOptions options;
    std::string previousRoot;
};

TEST_F(MenuTourTest, TheTourNamesThePlayerKeepsTheSilenceAndEndsOnTheMainMenu) {
    std::ostringstream out;
    std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
    const int status = playScript(options, std::string(KV_SOURCE_DIR) + "/tools/play/menu_tour.txt", 30,
                                  ServerUrls{servers->accountBaseUrl(), servers->gameBaseUrl()});
    std::cout.rdbuf(saved);
    ASSERT_EQ(status, 0) << out.str();
    const nlohmann::json state = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_TRUE(state.is_object()) << out.str();
    EXPECT_EQ(state["scene"], 4);
    EXPECT_EQ(state["login"]["nickName"], "Tourist");
    EXPECT_EQ(state["popups"], nlohmann::json::array());
    // Every army was fetched on the way to the equipment screen.
    for (int id = 1; id <= DataPool::ARMY_COUNT; ++id)
        EXPECT_TRUE(DataPool::instance().isArmyRequested(id)) << id;
    // The silence is kept on the device: the stored record says music volume 0.
    KV_GamePrefs& prefs = KV_GamePrefs::instance();
    const std::string stored = prefs.LoadLocal();
    prefs.SetFirstStart();
    prefs.Decode(stored);
    EXPECT_EQ(prefs.GetMusicVolume(), 0);
    EXPECT_EQ(prefs.GetSoundVolume(), 100);
}

}  // namespace
