// The menu tour script end to end: the game headless through its loading screen against the local
// servers on 127.0.0.1, the main menu, the settings and the way back, and what it left behind.
#include "PlayCommand.h"

#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../server/StartLocalServers.h"
#include "PlayFixture.h"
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

class MenuTourTest : public PlayFixture {
protected:
    void TearDown() override {
        // The tour stored preferences of its own.
        KV_GamePrefs::instance().SetFirstStart();
        PlayFixture::TearDown();
    }
};

TEST_F(MenuTourTest, TheTourNamesThePlayerKeepsTheSilenceAndEndsOnTheMainMenu) {
    std::string printed;
    ASSERT_EQ(playFile(std::string(KV_SOURCE_DIR) + "/tools/play/menu_tour.txt", &printed), 0) << printed;
    const nlohmann::json state = nlohmann::json::parse(printed, nullptr, false);
    ASSERT_TRUE(state.is_object()) << printed;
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
