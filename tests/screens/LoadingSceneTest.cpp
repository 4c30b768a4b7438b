/*
 * Runs the loading screen through real scene changes, once with loading switched off and once to
 * the end. The fixture empties the game data, skeletons and sprite frames first, so that whatever
 * is found afterwards was loaded by the screen. A plain layer takes the place of the start screen;
 * its factory counts how often it is made and notes the frame. The load step is static and has to
 * be set before the change of scene: 1 starts the loading, 0 shows the screen idle.
 */
#include <chrono>
#include <thread>

#include "../support/GameRegistries.h"
#include "ScreensFixture.h"
#include "app/SceneManager.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Label.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "engine/UILayer.h"
#include "figures/KVUtilsArmature.h"
#include "screens/LoadingScene.h"

namespace {

class LoadingSceneTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        LoadingScene::static_nLoadStep = 1;
        InstallGameRegistries();  // as the game does before its loading screen
        // Empty definitions are also the signal by which the loading test recognises the frame in
        // which the data becomes ready.
        DataPool::instance().releaseGameData();
        engine::ArmatureDataManager::instance().clear();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        SceneManager* manager = SceneManager::getInstance();
        manager->registerScreen(en_LoadingScene, []() -> engine::Layer* { return LoadingScene::create(); });
        // The factory captures the fixture, so TearDown has to clear the registration before the
        // fixture is destroyed.
        manager->registerScreen(en_StartGameScene, [this]() -> engine::Layer* {
            ++startScreens;
            startFrame = engine::Director::instance().getFrameCount();
            return engine::UILayer::create();
        });
    }
    void TearDown() override {
        SceneManager::getInstance()->registerScreen(en_LoadingScene, nullptr);
        SceneManager::getInstance()->registerScreen(en_StartGameScene, nullptr);
        KVUtils::Armature_Uninstall();
        // Puts back the game data that SetUp released.
        support::prepareGameData();
        ScreensTest::TearDown();
    }
    // Looks only at the direct children of the running scene, so it finds nothing once a
    // transition or another scene is running. Tests fetch the pointer early and hold on to it.
    LoadingScene* screen() {
        for (engine::Node* child : engine::Director::instance().getRunningScene()->getChildren())
            if (auto* s = dynamic_cast<LoadingScene*>(child)) return s;
        return nullptr;
    }

    int startScreens = 0;
    uint64_t startFrame = 0;
};

TEST_F(LoadingSceneTest, ThePercentPicksTheStatusTextAndBelowOneKeepsIt) {
    struct Case {
        int percent;
        const char* id;
    };
    // The values sit on both sides of each border: 1 to 20, 21 to 49, 50 to 90, 91 to 98, and from
    // 99 on. Below 1 the identifier is empty.
    const Case cases[] = {{-5, ""},          {0, ""},           {1, "LOADING_0"},  {20, "LOADING_0"},
                          {21, "LOADING_1"}, {49, "LOADING_1"}, {50, "LOADING_2"}, {90, "LOADING_2"},
                          {91, "LOADING_3"}, {98, "LOADING_3"}, {99, "LOADING_4"}, {100, "LOADING_4"}};
    for (const Case& c : cases) EXPECT_STREQ(LoadingScene::statusTextId(c.percent), c.id) << c.percent;

    LoadingScene::static_nLoadStep = 0;  // shown, but loading nothing
    SceneManager::getInstance()->changeScene(en_LoadingScene, false);
    step(1);
    LoadingScene* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getStatusLabel()->getString(), KV_TextFactory::GetMsg("LOADING_0"));
    EXPECT_FALSE(s->getPercentLabel()->isVisible());
    s->SetLoadingPercent(50);
    EXPECT_EQ(s->getStatusLabel()->getString(), KV_TextFactory::GetMsg("LOADING_2"));
    EXPECT_EQ(s->getPercentLabel()->getString(), "50%");
    EXPECT_EQ(s->getProgressBar()->getPercent(), 50);
    // 0 has no status text, so the label keeps the one set for 50, while the number itself still
    // changes.
    s->SetLoadingPercent(0);
    EXPECT_EQ(s->getStatusLabel()->getString(), KV_TextFactory::GetMsg("LOADING_2"));
    EXPECT_EQ(s->getPercentLabel()->getString(), "0%");
    s->SetLoadingPercent(99);
    EXPECT_EQ(s->getStatusLabel()->getString(), KV_TextFactory::GetMsg("LOADING_4"));
}

TEST_F(LoadingSceneTest, TheThreeStepsLoadEverythingAndTheStartScreenFollowsOnce) {
    // Capturing starts before the screen exists, so that complaints about files during the whole
    // loading are collected for the last check.
    testing::internal::CaptureStderr();
    SceneManager::getInstance()->changeScene(en_LoadingScene, false);
    step(1);
    LoadingScene* s = screen();
    ASSERT_NE(s, nullptr);
    // The screen is read again after the change to the start scene, so this reference has to keep
    // it alive.
    engine::RefPtr<LoadingScene> keep(s);
    EXPECT_EQ(audio->calls().front(), "playBackgroundMusic snd/MUSIC_LOADING.mp3 loop");

    // Frames pass while the workers read; the shown percentage never goes back.
    int lastPercent = 0, preparedAt = -1;
    bool halfWay = false;
    // The workers run on real threads, so the limit is in real time and not in frames. When it
    // runs out, the loop ends with no start screen and the assertion below fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (startScreens == 0 && std::chrono::steady_clock::now() < giveUp) {
        // Compared before and after the step to catch the one frame in which the definitions
        // appear.
        const bool prepared = !DataPool::instance().definitions.empty();
        step(1);
        if (!prepared && !DataPool::instance().definitions.empty())
            preparedAt = static_cast<int>(engine::Director::instance().getFrameCount());
        const int percent = s->getProgressBar()->getPercent();
        EXPECT_GE(percent, lastPercent);
        halfWay = halfWay || percent == 50;
        lastPercent = percent;
        // Gives the workers real time between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(startScreens, 1);
    EXPECT_EQ(lastPercent, 100);
    EXPECT_TRUE(halfWay);
    EXPECT_EQ(s->getStatusLabel()->getString(), KV_TextFactory::GetMsg("LOADING_4"));
    // 0.1 s after the definitions were prepared, and through the fade of 1.2 s.
    ASSERT_GT(preparedAt, 0);
    // At 60 frames a second 0.1 s is 6 frames.
    EXPECT_EQ(static_cast<int>(startFrame) - preparedAt, 6);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(engine::Director::instance().getRunningScene()),
              nullptr);
    // The fade of 1.2 s takes 72 frames; the 120 after it would reveal a second start screen.
    step(72 + 120);
    EXPECT_EQ(startScreens, 1);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
    EXPECT_EQ(LoadingScene::static_nLoadStep, 0);

    for (const char* skeleton : {"sketch1", "HERO", "ASSET_ALL", "UNDEADCATAPULT"})
        EXPECT_TRUE(engine::ArmatureDataManager::instance().hasSkeleton(skeleton)) << skeleton;
    for (const char* picture :
         {"misc/bones/ASSET_ALL.png", "misc/icons/ALL_ICONS.png", "misc/anims/BOOSTER4.png"})
        EXPECT_TRUE(engine::TextureCache::instance().hasTexture(picture)) << picture;
    EXPECT_NE(engine::SpriteFrameCache::instance().spriteFrameByName("NULL.png"), nullptr);
    EXPECT_EQ(KVUtils::armatureNormalTemplateCount, KVUtils::ARMATURE_NORMAL_GROWTH);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");  // every file the screen names is shipped
}

}  // namespace
