/*
 * Checks how SceneManager replaces, pushes and pops scenes on the shared engine Director. The
 * fixture gives four scene ids a builder that makes a tagged layer, so a test can tell from the
 * running scene's children which screen is showing. A change sets its id and purges textures
 * within the call, but once a scene is running the new one shows only after a stepped frame, so
 * tests step before they look at the screen. Director, texture cache and manager outlive a test,
 * hence the cleaning around each one.
 */
#include "app/SceneManager.h"

#include "app/MenuOrBackLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "TempDataRoot.h"

namespace {

std::string atlasName(int i) { return "GUI/Skirmara" + std::to_string(i) + ".png"; }

// The smallest file the texture cache takes as a picture: a PNG signature and its IHDR chunk.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The length 16 is passed because the literal holds zero bytes: 8 of signature, 4 of chunk
    // length and 4 of chunk name. Without it the string would end at the first zero.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
    png.append("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

// A fresh director with no scene, and a data folder with the 35 shared atlases, five more atlases
// of the same family and one other picture, all loaded into the texture cache.
class SceneManagerTest : public ::testing::Test {
  protected:
    // Numbers 0 to 34 are the shared atlases and 35 to 39 the extra ones, which a change must
    // leave cached; a purge that went by the name pattern alone would be caught by them.
    static constexpr int kAtlasFiles = 40;

    void SetUp() override {
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAllTextures();
        for (int i = 0; i < kAtlasFiles; ++i) data.write(atlasName(i), pngHeader(64, 64));
        data.write("GUI/Other.png", pngHeader(8, 8));
        loadPictures();
        // Other ids, such as en_ShopScene, get no builder here; the test for ids without a screen
        // relies on that.
        for (EnumSceneType id : {en_LoadingScene, en_StartGameScene, en_MainMenuScene, en_CheckpointScene}) {
            manager()->registerScreen(id, [this, id] {
                engine::Layer* screen = engine::Layer::create();
                screen->setTag(id);
                // The builder notes which id the manager reports while it runs, which shows
                // whether the id is set before or after building.
                idsWhenBuilt.push_back(manager()->getCurrentSceneId());
                return screen;
            });
        }
    }
    // The builders capture this fixture, so they are replaced by null before it is destroyed; the
    // manager would otherwise hold a pointer to a dead object.
    void TearDown() override {
        for (EnumSceneType id : {en_LoadingScene, en_StartGameScene, en_MainMenuScene, en_CheckpointScene})
            manager()->registerScreen(id, nullptr);
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAllTextures();
    }

    // ASSERT_NE needs a function returning void, and a failure leaves only this helper, not the
    // calling test. Tests call it again after a change to refill the cache.
    static void loadPictures() {
        auto& cache = engine::TextureCache::instance();
        for (int i = 0; i < kAtlasFiles; ++i) ASSERT_NE(cache.addImage(atlasName(i)), nullptr);
        ASSERT_NE(cache.addImage("GUI/Other.png"), nullptr);
    }
    // The loaded pictures that are no longer in the cache.
    static std::vector<std::string> purged() {
        std::vector<std::string> gone;
        auto& cache = engine::TextureCache::instance();
        for (int i = 0; i < kAtlasFiles; ++i)
            if (!cache.hasTexture(atlasName(i))) gone.push_back(atlasName(i));
        if (!cache.hasTexture("GUI/Other.png")) gone.push_back("GUI/Other.png");
        return gone;
    }
    static std::vector<std::string> sharedAtlases() {
        std::vector<std::string> names;
        for (int i = 0; i <= 34; ++i) names.push_back(atlasName(i));
        return names;
    }

    static SceneManager* manager() { return SceneManager::getInstance(); }
    static engine::Director& director() { return engine::Director::instance(); }
    static void step(int frames = 1) { engine::Director::instance().stepFrames(frames); }
    static engine::TransitionScene* runningTransition() {
        return dynamic_cast<engine::TransitionScene*>(director().getRunningScene());
    }
    // The screen shown by the running scene (through a running transition), or null.
    static engine::Node* runningScreen() {
        // While a transition runs, the director's scene is the wrapper, so the search goes on in
        // the incoming scene. The back-key layer is skipped, hence null can also mean a scene that
        // holds nothing else.
        engine::Scene* scene = director().getRunningScene();
        if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (!dynamic_cast<MenuOrBackLayer*>(child)) return child;
        return nullptr;
    }

    TempDataRoot data;
    std::vector<EnumSceneType> idsWhenBuilt;
};

TEST_F(SceneManagerTest, TheFirstSceneRunsAtOnceWithoutTransition) {
    // A fade is asked for, yet there is no running scene to fade from: the screen must be there
    // without any step.
    manager()->changeScene(en_LoadingScene, true, 1.2f, SceneManager::en_FadeBlack);
    ASSERT_NE(runningScreen(), nullptr);
    EXPECT_EQ(runningTransition(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_LoadingScene);
    EXPECT_TRUE(runningScreen()->isRunning());
    EXPECT_EQ(manager()->getCurrentSceneId(), en_LoadingScene);
}

TEST_F(SceneManagerTest, ChangingSceneShowsTheRegisteredScreenAndSetsTheIdBeforeBuildingIt) {
    manager()->changeScene(en_LoadingScene);
    manager()->changeScene(en_MainMenuScene);
    EXPECT_EQ(manager()->getCurrentSceneId(), en_MainMenuScene);
    step();
    ASSERT_NE(runningScreen(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);
    EXPECT_EQ(idsWhenBuilt, (std::vector<EnumSceneType>{en_LoadingScene, en_MainMenuScene}));
}

TEST_F(SceneManagerTest, EveryScreenCarriesTheBackKeyLayerAsItsFirstChild) {
    manager()->changeScene(en_MainMenuScene);
    // Id 2 has no builder, so its back-key layer must come from the manager and not from a screen.
    manager()->changeScene(static_cast<EnumSceneType>(2));
    step();
    for (EnumSceneType id : {en_MainMenuScene, static_cast<EnumSceneType>(2)}) {
        engine::Scene* scene = manager()->getSceneByType(id);
        ASSERT_GE(scene->getChildrenCount(), 1u);
        auto* back = dynamic_cast<MenuOrBackLayer*>(scene->getChildren().front());
        ASSERT_NE(back, nullptr) << id;
        EXPECT_TRUE(back->isKeypadEnabled());
        EXPECT_FALSE(back->isTouchEnabled());
    }
}

TEST_F(SceneManagerTest, IdsWithoutScreenStillBuildASceneAndSetTheId) {
    manager()->changeScene(en_MainMenuScene);
    for (int id : {1, 2, 16, 99, int(en_ShopScene)}) {
        // The previous change took the shared atlases out of the cache, so they are loaded again
        // to let this id's own purge be seen.
        loadPictures();
        manager()->changeScene(static_cast<EnumSceneType>(id));
        EXPECT_EQ(manager()->getCurrentSceneId(), id);
        step();
        EXPECT_EQ(runningScreen(), nullptr) << id;
        EXPECT_EQ(purged(), sharedAtlases()) << id;
    }
}

TEST_F(SceneManagerTest, EveryChangePurgesExactlyTheSharedAtlasesEvenToTheSameScreen) {
    manager()->changeScene(en_LoadingScene);
    EXPECT_EQ(purged(), sharedAtlases());
    loadPictures();
    manager()->changeScene(en_StartGameScene, true, 1.2f, SceneManager::en_FadeBlack);
    EXPECT_EQ(purged(), sharedAtlases());
    // The transition of 1.2 seconds takes 72 frames, so 80 bring it to its end before the next
    // change.
    step(80);
    loadPictures();
    manager()->changeScene(en_StartGameScene);
    step();
    EXPECT_EQ(purged(), sharedAtlases());
    EXPECT_EQ(runningScreen()->getTag(), en_StartGameScene);
}

TEST_F(SceneManagerTest, PushingAndPoppingLeaveTheTexturesAlone) {
    manager()->changeScene(en_MainMenuScene);
    // The change above purged the shared atlases; without loading them again purged() could not be
    // empty.
    loadPictures();
    manager()->pushScene(en_CheckpointScene);
    step();
    EXPECT_TRUE(purged().empty());
    EXPECT_EQ(director().sceneStackSize(), 2u);
    EXPECT_EQ(runningScreen()->getTag(), en_CheckpointScene);
    EXPECT_EQ(manager()->getCurrentSceneId(), en_CheckpointScene);

    manager()->popScene();
    step();
    EXPECT_TRUE(purged().empty());
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);
}

TEST_F(SceneManagerTest, ARequestedTransitionWrapsTheNewSceneForItsDuration) {
    manager()->changeScene(en_LoadingScene);
    manager()->changeScene(en_StartGameScene, true, 1.2f, SceneManager::en_FadeBlack);
    step();
    engine::TransitionScene* t = runningTransition();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind(), engine::TransitionKind::FadeBlack);
    // At 60 frames a second, 1.2 seconds make 72 frames. One step has been made already, so the 72
    // below are enough to leave the plain scene running.
    EXPECT_EQ(t->frames(), 72);
    EXPECT_EQ(runningScreen()->getTag(), en_StartGameScene);
    step(72);
    EXPECT_EQ(runningTransition(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_StartGameScene);

    // Asking for no transition ignores the kind passed along.
    manager()->changeScene(en_MainMenuScene, false, 0.6f, SceneManager::en_TilesFadeBottomLeft);
    step();
    EXPECT_EQ(runningTransition(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);

    manager()->pushScene(en_CheckpointScene, true, 0.5f, SceneManager::en_MoveInLeft);
    step();
    ASSERT_NE(runningTransition(), nullptr);
    EXPECT_EQ(static_cast<int>(runningTransition()->kind()), 14);
}

TEST_F(SceneManagerTest, EveryKindFromOneToThirtyTwoIsBuiltAndOnlyPageTurnsUseDepth) {
    for (int kind = 1; kind <= 32; ++kind) {
        engine::Scene* scene = engine::Scene::create();
        // Depth testing starts off for odd kinds and on for even ones, so the call must set it
        // both ways: 17 has to switch it on, 16 has to switch it off.
        director().setDepthTest(kind % 2 == 0);
        auto* t = dynamic_cast<engine::TransitionScene*>(manager()->getTransSceneByType(
            static_cast<SceneManager::EnumSceneTransitionType>(kind), scene, 0.3f));
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_EQ(static_cast<int>(t->kind()), kind);
        EXPECT_EQ(t->getInScene(), scene);
        EXPECT_EQ(t->frames(), 18);
        EXPECT_EQ(director().isDepthTest(), kind == 17 || kind == 18) << kind;
    }
}

TEST_F(SceneManagerTest, KindsOutsideTheTableGiveNoTransitionAndTheScreenComesWithout) {
    engine::Scene* scene = engine::Scene::create();
    for (int kind : {0, -1, 33, 100}) {
        // Depth testing starts on, so the call must switch it off even when it returns no
        // transition.
        director().setDepthTest(true);
        EXPECT_EQ(manager()->getTransSceneByType(static_cast<SceneManager::EnumSceneTransitionType>(kind),
                                                 scene, 1),
                  nullptr)
            << kind;
        EXPECT_FALSE(director().isDepthTest()) << kind;
    }

    manager()->changeScene(en_LoadingScene);
    manager()->changeScene(en_MainMenuScene, true, 1, static_cast<SceneManager::EnumSceneTransitionType>(40));
    step();
    EXPECT_EQ(runningTransition(), nullptr);
    ASSERT_NE(runningScreen(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);
}

TEST(WidgetPath, LayoutFilesLiveUnderGUI) {
    EXPECT_EQ(getWidgetPatchFromFileName("TiShiWindowUI_1.ExportJson"), "GUI/TiShiWindowUI_1.ExportJson");
    // The name is text, never a format.
    EXPECT_EQ(getWidgetPatchFromFileName("%s%n%d"), "GUI/%s%n%d");
    // An empty name is not refused: the result is the folder prefix alone.
    EXPECT_EQ(getWidgetPatchFromFileName(""), "GUI/");
}

}  // namespace
