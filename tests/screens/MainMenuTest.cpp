/*
 * Opens the main menu through the scene manager, taps its buttons and checks which scene or window
 * follows, which armies are requested and how the displayed values are refreshed. DataPool marks
 * the armies it already holds; a button asks only for unmarked ones, and an army whose text comes
 * back empty stays unmarked so that it is asked for again. SetUp prepares the pool and registers
 * the menu, openMenu must run before any tap, and server answers must be set before the tap that
 * requests them.
 */
#include <fstream>
#include <sstream>

#include "ScreensFixture.h"
#include "app/SceneManager.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "model/KV_MetaArmy.h"
#include "screens/GeneralInputLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/HelpAndNoticeLayer.h"
#include "screens/MainMenuScene.h"

namespace {

class MainMenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        DataPool& pool = DataPool::instance();
        pool.prepareGameData();
        pool.loadGameProgress();
        // DataPool outlives a single test, so marks left by an earlier one are cleared; with them
        // the menu would not ask for those armies.
        pool.armyRequested = {};
        SceneManager::getInstance()->registerScreen(
            en_MainMenuScene, []() -> engine::Layer* { return MainMenuScene::create(); });
        std::ifstream in(std::string(KV_SOURCE_DIR) + "/data/config/StarterArmy.txt");
        std::stringstream text;
        text << in.rdbuf();
        // The line ends at the end of the text are cut off next, since it is placed in a <string>
        // value that should hold the army alone.
        army = text.str();
        while (!army.empty() && (army.back() == '\n' || army.back() == '\r')) army.pop_back();
    }
    void TearDown() override {
        // Takes the menu's factory back, so that later tests do not get a real menu when they
        // switch to this scene.
        SceneManager::getInstance()->registerScreen(en_MainMenuScene, nullptr);
        ScreensTest::TearDown();
    }
    // The menu as the game shows it: its own scene, built by the scene manager.
    MainMenuScene* openMenu() {
        // The new scene is picked up only after a frame has run, and the fixture's scene is
        // renewed because the old one is no longer displayed. Returns null if the scene holds no
        // menu.
        SceneManager::getInstance()->changeScene(en_MainMenuScene, false);
        step(1);
        scene = engine::Director::instance().getRunningScene();
        auto menus = layersOf<MainMenuScene>();
        return menus.empty() ? nullptr : menus.front();
    }
    static int sceneId() { return SceneManager::getInstance()->getCurrentSceneId(); }
    static std::string label(engine::UILayer* layer, const char* name) {
        auto* t = dynamic_cast<engine::Text*>(layer->getWidgetByName(name));
        return t ? t->getString() : "<none>";
    }
    // Puts the value in as it is, without escaping, so it must not contain & or <.
    static std::string entry(const std::string& key, const std::string& value) {
        return "<key>" + key + "</key><string>" + value + "</string>";
    }

    std::string army;
};

TEST_F(MainMenuTest, ButtonsOpenTheirScenesAndTheirWindows) {
    struct Case {
        const char* button;
        int scene;
    };
    const Case cases[] = {
        {"Button_Checkpoint", en_MainBranchScene},
        {"Button_Competitive", en_CompetitiveScene},
        {"Button_Shop", en_ShopScene},
        {"Button_Friend", en_FriendScene},
        {"Button_Setting", en_SettingScene},
        {"Button_Active", en_ActiveScene},
        {"Button_Email", en_EmailScene},
    };
    for (const Case& c : cases) {
        // The tap of the row before has left the menu, so each row opens a new one.
        ASSERT_NE(openMenu(), nullptr);
        ASSERT_TRUE(play(std::string("tap ") + c.button + "\nwait 1")) << c.button;
        EXPECT_EQ(sceneId(), c.scene) << c.button;
    }

    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const int sounds = confirmationSounds();
    ASSERT_TRUE(play("tap Button_Gift\nwait 20"));
    auto inputs = layersOf<GeneralInputLayer>(menu);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0]->getInputKind(), GeneralInputLayer::INPUT_EXCHANGE_CODE);
    // The input window has to be cancelled first, because it lies over the menu's buttons.
    ASSERT_TRUE(play("tap Button_Cancel\nwait 20\ntap Button_FirstCharge\nwait 20"));
    auto help = layersOf<HelpAndNoticeLayer>(menu);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0]->getKind(), HelpAndNoticeLayer::HELP);
    EXPECT_EQ(sceneId(), en_MainMenuScene);
    // One sound for each of the three taps: Gift, Cancel and FirstCharge. The difference is used
    // because the counter may already have been above 0.
    EXPECT_EQ(confirmationSounds() - sounds, 3);
}

TEST_F(MainMenuTest, TheEquipmentButtonFetchesTheMissingArmiesAndLeavesEmptyOnesUnfetched) {
    startServer();
    DataPool& pool = DataPool::instance();
    pool.setArmyRequested(1);
    pool.setArmyRequested(4);
    // Army 3 comes back empty: it must not become an army of id 0 with no squads.
    const std::string unfetchedName = pool.gameProgress->getArmy(3)->GetName();
    answer("getArmyInfo.php", plist(entry("2", army) + entry("3", "") + entry("5", army) + entry("6", army)));
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(play("tap Button_Equipment"));
    // The scene opens even though one of the four requested armies came back empty.
    ASSERT_TRUE(waitUntil([] { return sceneId() == en_EquipmentShowScene; }));
    // Armies 1 and 4 are marked, so the ids left are sent in one request, in rising order and
    // joined by "|".
    EXPECT_EQ(seenField("army_id"), "2|3|5|6");
    EXPECT_EQ(seenField("cur_token"), "tok");
    // Armies 1 and 4 were marked beforehand and 2, 5 and 6 by the answer; only the empty army 3
    // stays unmarked. The ids start at 1, hence the index id - 1.
    const bool expected[] = {true, true, false, true, true, true};
    for (int id = 1; id <= 6; ++id) EXPECT_EQ(pool.isArmyRequested(id), expected[id - 1]) << id;
    EXPECT_EQ(pool.gameProgress->getArmy(2)->GetName(), "Starter Army");
    EXPECT_EQ(pool.gameProgress->getArmy(3)->GetName(), unfetchedName);
    EXPECT_GT(pool.gameProgress->getArmy(6)->GetNumUnitInArmy(), 0);

    // Only army 3 is still missing now.
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(play("tap Button_Equipment"));
    ASSERT_TRUE(waitUntil([] { return sceneId() == en_EquipmentShowScene; }));
    EXPECT_EQ(seenField("army_id"), "3");
}

TEST_F(MainMenuTest, WithEveryArmyHeldTheEquipmentAndArmyButtonsSwitchWithoutAsking) {
    DataPool& pool = DataPool::instance();
    // With all six marked there is nothing to fetch. No server is started here, and the scene must
    // change within the one frame that the script waits.
    for (int id = 1; id <= 6; ++id) pool.setArmyRequested(id);
    EXPECT_TRUE(MainMenuScene::armiesToFetch(pool).empty());
    for (const auto& [button, target] : {std::pair{"Button_Equipment", en_EquipmentShowScene},
                                         std::pair{"Button_Army", en_ArmyCreationScreen}}) {
        ASSERT_NE(openMenu(), nullptr);
        ASSERT_TRUE(play(std::string("tap ") + button + "\nwait 1"));
        EXPECT_EQ(HTTPClient::instance()->requestsInFlight(), 0) << button;
        EXPECT_EQ(sceneId(), target) << button;
    }
}

TEST_F(MainMenuTest, TheArmyButtonOpensTheEditorOnlyOnceArmyOneArrived) {
    startServer();
    DataPool& pool = DataPool::instance();
    // An empty army text leaves the player on the menu and the army unfetched.
    answer("getArmyInfo.php", plist(entry("1", "")));
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(play("tap Button_Army"));
    // An empty army changes nothing on screen, so the end of the request is the only thing to wait
    // for.
    ASSERT_TRUE(waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; }));
    step(2);
    EXPECT_EQ(seenField("army_id"), "1");
    EXPECT_EQ(sceneId(), en_MainMenuScene);
    EXPECT_FALSE(pool.isArmyRequested(1));

    // A refusal shows the server's text on the menu.
    answer("getArmyInfo.php", plist(entry("error_msg", "Not now")));
    ASSERT_TRUE(play("tap Button_Army"));
    ASSERT_TRUE(waitUntil([&] { return !layersOf<GeneralPopWindowLayer>(menu).empty(); }));
    EXPECT_EQ(label(layersOf<GeneralPopWindowLayer>(menu)[0], "Label_Info"), "Not now");
    EXPECT_EQ(sceneId(), en_MainMenuScene);

    answer("getArmyInfo.php", plist(entry("1", army)));
    // The refusal's window still lies on the old menu, so the last attempt starts on a new one.
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_TRUE(play("tap Button_Army"));
    ASSERT_TRUE(waitUntil([] { return sceneId() == en_ArmyCreationScreen; }));
    EXPECT_TRUE(pool.isArmyRequested(1));
    EXPECT_EQ(pool.gameProgress->getArmy(1)->GetName(), "Starter Army");
}

TEST_F(MainMenuTest, APlayerWithoutANameMustChooseOneAndTheValuesFollowTheDataPool) {
    startServer();
    DataPool& pool = DataPool::instance();
    // Has to be emptied before the menu opens, because the menu brings up the name window by
    // itself.
    pool.nickName.clear();
    answer("createName.php", plist(entry("success_msg", "ok")));
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto inputs = layersOf<GeneralInputLayer>(menu);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0]->getInputKind(), GeneralInputLayer::INPUT_NICK_NAME);
    // Without a cancel button the player cannot get past the window without choosing a name.
    EXPECT_FALSE(inputs[0]->getWidgetByName("Button_Cancel")->isVisible());
    EXPECT_EQ(label(menu, "Label_Gold"), "300");
    EXPECT_EQ(label(menu, "Label_Diamond"), "50");
    EXPECT_EQ(label(menu, "Label_Physical"), "100");
    // The buy buttons are not the menu's business.
    EXPECT_FALSE(menu->getWidgetByName("Button_BuyGold")->isVisible());

    step(20);
    inputs[0]->getTextField()->setString("Wanderer");
    ASSERT_TRUE(play("tap Button_Sure"));
    // The label changes only after the server has accepted the name, so it is waited for rather
    // than read at once.
    ASSERT_TRUE(waitUntil([&] { return label(menu, "Label_Name") == "Wanderer"; }));
    EXPECT_EQ(seenField("nick_name"), "Wanderer");

    pool.golds = 1234;
    pool.money = 7;
    pool.secondsToFullStamina = 720;  // two points short at 360 s a point
    // Changing the values alone is not enough: the flag asks for a refresh, and the next frame
    // rewrites the labels and lowers it again.
    pool.topBarDirty = true;
    step(1);
    EXPECT_FALSE(pool.topBarDirty);
    EXPECT_EQ(label(menu, "Label_Gold"), "1234");
    EXPECT_EQ(label(menu, "Label_Diamond"), "7");
    EXPECT_EQ(label(menu, "Label_Physical"), "98");
}

}  // namespace
