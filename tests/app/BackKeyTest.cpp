/*
 * Tests the back key from the key press to its effect: which question a screen asks, how the
 * window scales in and out, and what confirming does on different screens. Short scripts given to
 * play press the key, wait and tap buttons, and the tests then inspect the running scene. Logout
 * is followed across the channel, the game hook and the scene change, once with the desktop
 * channel and once with a channel that waits for the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedDataTest.h"
#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/MenuOrBackLayer.h"
#include "app/SceneManager.h"
#include "app/TiShiWindowLayer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Analytics.h"
#include "platform/CZPSDK_Alllistener.h"
#include "platform/ChannelSdk.h"
#include "platform/DesktopChannelSdk.h"
#include "platform/GameProxy.h"

namespace {

// The real confirmation-window layout and language files of the game, a silent audio player and a
// desktop channel whose logout is reported through the main-thread queue.
class BackKeyTest : public ShippedDataTest {
protected:
    void SetUp() override {
        ShippedDataTest::SetUp();
        auto desktop = std::make_unique<platform::DesktopChannelSdk>();
        // Kept so that tests can query the channel after ownership has moved to ChannelSdk.
        channel = desktop.get();
        platform::ChannelSdk::install(std::move(desktop));
        platform::ChannelGameHooks hooks;
        // Turns a reported logout into a change to the start screen, which is how the logout tests
        // see that the report arrived.
        hooks.loggedOut = [] {
            SceneManager::getInstance()->changeScene(en_StartGameScene, false, 0, SceneManager::en_FadeBlack);
        };
        CZPSDK_Alllistener::setGameHooks(std::move(hooks));
        platform::Analytics::instance().setFilePath(::testing::TempDir() + "kv_backkey_analytics.log");
    }
    void TearDown() override {
        // The hooks are static and would outlast this test, so they are emptied.
        CZPSDK_Alllistener::setGameHooks({});
        platform::Analytics::instance().setFilePath("");
        ShippedDataTest::TearDown();
    }

    static void showScreen(int id) {
        SceneManager::getInstance()->changeScene(static_cast<EnumSceneType>(id), false, 0,
                                                 SceneManager::en_FadeBlack);
        // One frame is run after the change, before a test presses a key on the new screen.
        engine::Director::instance().stepFrames(1);
    }
    // Collects the confirmation windows among the direct children of the running scene; with no
    // scene the list is empty.
    static std::vector<TiShiWindowLayer*> windows() {
        std::vector<TiShiWindowLayer*> found;
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            for (engine::Node* child : scene->getChildren())
                if (auto* w = dynamic_cast<TiShiWindowLayer*>(child)) found.push_back(w);
        return found;
    }
    static std::string question(TiShiWindowLayer* w) {
        auto* info = dynamic_cast<engine::Text*>(w->getWidgetByName("Label_Info"));
        // The marker text keeps a missing label apart from an empty one in a failure message.
        return info ? info->getString() : "<no label>";
    }

    platform::DesktopChannelSdk* channel = nullptr;
};

TEST_F(BackKeyTest, TheQuestionDependsOnTheScreenAndTheLoadingScreenAsksNothing) {
    struct Case {
        int scene;
        const char* textId;  // nullptr: no window
    };
    const Case cases[] = {{0, nullptr},
                          {3, "ID_EXIT_GAME"},
                          {4, "ID_BACK_TO_START"},
                          {7, "ID_BACK_TO_MAIN_MENU"},
                          {11, "ID_BACK_TO_MAIN_MENU"},
                          {2, "ID_BACK_TO_MAIN_MENU"}};
    for (const auto& c : cases) {
        showScreen(c.scene);
        ASSERT_TRUE(play("back\nwait 1"));
        const auto shown = windows();
        if (!c.textId) {
            EXPECT_TRUE(shown.empty()) << c.scene;
            continue;
        }
        // Stops the test unless there is exactly one window, since the next lines read the first
        // entry.
        ASSERT_EQ(shown.size(), 1u) << c.scene;
        EXPECT_EQ(shown[0]->getZOrder(), MenuOrBackLayer::WINDOW_Z_ORDER);
        EXPECT_EQ(question(shown[0]), KV_TextFactory::GetMsg(c.textId)) << c.scene;
        // The comparison above would also pass if both texts were empty, so the question must have
        // words too.
        EXPECT_FALSE(question(shown[0]).empty()) << c.scene;
    }
}

TEST_F(BackKeyTest, TheWindowScalesInWithAnOvershootAndEachPressAddsAnother) {
    showScreen(7);
    ASSERT_TRUE(play("back"));
    engine::Widget* panel = windows().at(0)->getWidgetByName("Panel_TiShiWindow");
    ASSERT_NE(panel, nullptr);
    // Remembers the largest scale seen in 18 frames. The overshoot shows as a peak above 1, while
    // the scale must have settled at 1 by the last frame.
    float highest = 0;
    for (int frame = 0; frame < 18; ++frame) {
        engine::Director::instance().stepFrames(1);
        highest = std::max(highest, panel->getScale());
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    // The first window is still open, so two more presses make three.
    ASSERT_TRUE(play("back\nback\nwait 1"));
    EXPECT_EQ(windows().size(), 3u);
}

TEST_F(BackKeyTest, CancelSoundsAndClosesTheWindowAfterItsScaleOut) {
    showScreen(8);
    // The wait lets the scale-in finish before the tap; the test above sees it settled after 18
    // frames.
    ASSERT_TRUE(play("back\nwait 20\ntap Button_Cancel"));
    EXPECT_EQ(confirmationSounds(), 1);
    EXPECT_EQ(windows().size(), 1u);  // still scaling out
    ASSERT_TRUE(play("wait 20"));
    EXPECT_TRUE(windows().empty());
    // Cancelling must leave the player on the same screen.
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 8);
}

TEST_F(BackKeyTest, ConfirmingOnAnotherScreenGoesToTheMainMenu) {
    showScreen(10);
    ASSERT_TRUE(play("back\nwait 20\ntap Button_Confirm\nwait 2"));
    EXPECT_EQ(confirmationSounds(), 1);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_MainMenuScene);
    EXPECT_TRUE(windows().empty());
}

// A channel that answers a logout only when the test says so.
class ManualChannel : public platform::ChannelSdk {
public:
    void logout(const std::string&) override { ++requests; }
    void reportLogout() { GameProxy::reportLogout(""); }
    int requests = 0;
};

TEST_F(BackKeyTest, ConfirmingOnTheMainMenuLogsOutAndWaitsForTheChannel) {
    auto manual = std::make_unique<ManualChannel>();
    ManualChannel* sdk = manual.get();
    // Replaces the channel of the fixture, so this test asks sdk and leaves the channel member
    // alone.
    platform::ChannelSdk::install(std::move(manual));

    showScreen(4);
    // Even after the long wait the window and the main menu remain, because confirming only
    // requests the logout; the scene changes once the channel reports it.
    ASSERT_TRUE(play("back\nwait 20\ntap Button_Confirm\nwait 60"));
    EXPECT_EQ(sdk->requests, 1);
    EXPECT_EQ(windows().size(), 1u);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_MainMenuScene);

    sdk->reportLogout();
    // The report takes effect when the next frame runs. The window belonged to the old scene, so
    // it is gone with the change.
    engine::Director::instance().stepFrames(1);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
    EXPECT_TRUE(windows().empty());
}

TEST_F(BackKeyTest, TheDesktopChannelReportsALogoutOnTheNextFrame) {
    showScreen(4);
    // Here a wait of 1 is enough, since the desktop channel answers by itself.
    ASSERT_TRUE(play("back\nwait 20\ntap Button_Confirm\nwait 1"));
    EXPECT_EQ(channel->logoutRequests(), 1);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
}

TEST_F(BackKeyTest, ConfirmingOnTheStartScreenReleasesTheChannelAndEndsTheGame) {
    showScreen(3);
    ASSERT_TRUE(play("back\nwait 20\ntap Button_Confirm"));
    // The release is checked before another frame runs and the end of the game after it, which
    // fixes the order: the channel is let go first.
    EXPECT_TRUE(channel->isReleased());
    engine::Director::instance().stepFrames(1);
    EXPECT_TRUE(engine::Director::instance().isEnded());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
}

}  // namespace
