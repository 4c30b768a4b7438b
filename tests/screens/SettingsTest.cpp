/*
 * Checks the settings screen and the help and notice window by putting them on the fixture's
 * scene, driving them with short input scripts through play, and reading the outcome from widgets,
 * stored preferences and the audio engine. The preferences are a singleton that outlives each
 * test, so SetUp gives them known volumes and TearDown calls SetFirstStart on them. No test here
 * starts the local game server.
 */
#include "ScreensFixture.h"
#include "app/KV_TextFactory.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "model/KV_GamePrefs.h"
#include "screens/GeneralInputLayer.h"
#include "screens/HelpAndNoticeLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/SettingScene.h"

namespace {

class SettingsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        KV_GamePrefs& prefs = KV_GamePrefs::instance();
        // Two different volumes, so that a slider wired to the wrong preference would show the
        // wrong number.
        prefs.SetMusicVolume(70);
        prefs.SetSoundVolume(40);
    }
    void TearDown() override {
        KV_GamePrefs::instance().SetFirstStart();
        ScreensTest::TearDown();
    }
    SettingScene* openSettings() {
        auto* screen = SettingScene::create();
        scene->addChild(screen);
        step(1);
        return screen;
    }
    // Gives null both when the name is not in the layout and when the widget is not a slider.
    static engine::Slider* slider(engine::UILayer* screen, const char* name) {
        return dynamic_cast<engine::Slider*>(screen->getWidgetByName(name));
    }
};

TEST_F(SettingsTest, SlidersShowTheStoredVolumesAndEveryMoveIsHeardAndKeptAtOnce) {
    SettingScene* screen = openSettings();
    ASSERT_NE(slider(screen, "Slider_Music"), nullptr);
    EXPECT_EQ(slider(screen, "Slider_Music")->getPercent(), 70);
    EXPECT_EQ(slider(screen, "Slider_Sound")->getPercent(), 40);
    ASSERT_NE(screen->getTopLayer(), nullptr);
    EXPECT_EQ(screen->getTopLayer()->getPosition(), screen->getTopLayer()->shownPosition());

    // Past the left end of the music bar: silence, heard now and stored now.
    ASSERT_TRUE(play("drag Slider_Music 10 380 10"));
    EXPECT_EQ(slider(screen, "Slider_Music")->getPercent(), 0);
    // Nothing in the test saves or closes the screen between the drag and this check, so the move
    // itself must have stored the value.
    EXPECT_EQ(KV_GamePrefs::instance().GetMusicVolume(), 0);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0);
    // Past the right end of the sound bar: full volume.
    ASSERT_TRUE(play("drag Slider_Sound 1130 285 10"));
    EXPECT_EQ(KV_GamePrefs::instance().GetSoundVolume(), 100);
    // Preferences count from 0 to 100 and the audio engine from 0 to 1, so a stored 100 is heard
    // as 1.
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getEffectsVolume(), 1);

    // What a later start-up reads back.
    const std::string stored = KV_GamePrefs::instance().LoadLocal();
    // Called between saving and decoding, so that the values checked below have to come from the
    // stored text and not from what the drags left in memory.
    KV_GamePrefs::instance().SetFirstStart();
    KV_GamePrefs::instance().Decode(stored);
    EXPECT_EQ(KV_GamePrefs::instance().GetMusicVolume(), 0);
    EXPECT_EQ(KV_GamePrefs::instance().GetSoundVolume(), 100);
}

TEST_F(SettingsTest, TheButtonsOpenTheGiftCodeAndHelpWindowsOnTheScreen) {
    SettingScene* screen = openSettings();
    ASSERT_TRUE(play("tap Button_Exchange\nwait 20"));
    auto inputs = layersOf<GeneralInputLayer>(screen);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0]->getInputKind(), GeneralInputLayer::INPUT_EXCHANGE_CODE);
    EXPECT_TRUE(inputs[0]->getWidgetByName("Button_Cancel")->isVisible());
    ASSERT_TRUE(play("tap Button_Cancel\nwait 20\ntap Button_Help\nwait 20"));
    EXPECT_TRUE(layersOf<GeneralInputLayer>(screen).empty());
    auto help = layersOf<HelpAndNoticeLayer>(screen);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0]->getKind(), HelpAndNoticeLayer::HELP);
    // One sound for each button tapped: Button_Exchange, Button_Cancel and Button_Help.
    EXPECT_EQ(confirmationSounds(), 3);
}

TEST_F(SettingsTest, TheHelpTextHasAFixedAreaAndTheTitleFollowsTheKind) {
    struct Case {
        int kind;
        const char* title;
    };
    const Case cases[] = {
        {HelpAndNoticeLayer::HELP, "SettingUI/title_help.png"},
        {HelpAndNoticeLayer::NOTICE, "SettingUI/title_notice.png"},
        {7, "SettingUI/title_help.png"},  // another kind keeps the layout's picture
    };
    for (const Case& c : cases) {
        HelpAndNoticeLayer* window = HelpAndNoticeLayer::create(c.kind);
        ASSERT_NE(window, nullptr);
        scene->addChild(window);
        auto* title = dynamic_cast<engine::ImageView*>(window->getWidgetByName("Image_Title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getTextureFile(), c.title) << c.kind;
        engine::ScrollView* view = window->getScrollView();
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 3555.5999f);
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, view->getContentSize().width);
        engine::Label* text = window->getTextLabel();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), KV_TextFactory::GetMsg("ID_HELP_INFO"));
        EXPECT_FLOAT_EQ(text->getContentSize().width, 752.602f);
        EXPECT_FLOAT_EQ(text->getContentSize().height, 3555.5999f);
        EXPECT_EQ(text->getAnchorPoint(), engine::Vec2(0, 1));
        // The anchor (0, 1) is the label's top left corner and y runs upwards, so at a height
        // equal to the inner container's the text starts at its top and ends at 3555.6 - 3555.6 =
        // 0, its bottom.
        EXPECT_FLOAT_EQ(text->getPositionY(), 3555.5999f);
        window->removeFromParent(true);
    }
}

TEST_F(SettingsTest, TheHelpWindowGrowsInAndTheCloseButtonTakesItAway) {
    HelpAndNoticeLayer* window = HelpAndNoticeLayer::create(HelpAndNoticeLayer::HELP);
    // Holds a reference of the test's own: once the window has left the scene, nothing else need
    // keep it alive, and the last check still reads its parent.
    engine::RefPtr<HelpAndNoticeLayer> keep(window);
    scene->addChild(window);
    engine::Node* panel = window->getWidgetByName("Panel_HelpAndNotice");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getScale(), 0);
    step(18);
    EXPECT_FLOAT_EQ(panel->getScale(), 1);
    ASSERT_TRUE(play("tap Button_Close"));
    EXPECT_EQ(confirmationSounds(), 1);
    // The tap only begins the closing: the window stays a child of the scene for now and is gone
    // after the 18 frames stepped below.
    EXPECT_EQ(window->getParent(), scene);
    EXPECT_TRUE(window->isClosing());
    step(18);
    EXPECT_EQ(window->getParent(), nullptr);
}

}  // namespace
