#include "app/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

std::vector<std::string> sharedAtlases() {
    std::vector<std::string> names;
    for (int i = 0; i <= 34; ++i) names.push_back("GUI/Skirmara" + std::to_string(i) + ".png");
    return names;
}

struct TransitionCall {
    int kind;
    float seconds;
    engine::Scene* incoming;
};

// A fresh director with no scene; the scene manager's hooks record what they are asked.
class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        manager()->setTexturePurger([this](const std::string& name) { purged.push_back(name); });
        manager()->setTransitionFactory([this](int kind, float seconds, engine::Scene* incoming) {
            transitions.push_back({kind, seconds, incoming});
            engine::Scene* transition = engine::Scene::create();
            transition->setName("transition");
            return transition;
        });
        for (EnumSceneType id : {en_LoadingScene, en_StartGameScene, en_MainMenuScene, en_CheckpointScene}) {
            manager()->registerScreen(id, [this, id] {
                engine::Layer* screen = engine::Layer::create();
                screen->setTag(id);
                idsWhenBuilt.push_back(manager()->getCurrentSceneId());
                return screen;
            });
        }
    }
    void TearDown() override {
        for (EnumSceneType id : {en_LoadingScene, en_StartGameScene, en_MainMenuScene, en_CheckpointScene})
            manager()->registerScreen(id, nullptr);
        manager()->setTexturePurger(nullptr);
        manager()->setTransitionFactory(nullptr);
        engine::Director::instance().reset();
    }

    static SceneManager* manager() { return SceneManager::getInstance(); }
    static engine::Director& director() { return engine::Director::instance(); }
    static void step() { engine::Director::instance().stepFrames(1); }
    // The screen shown by the running scene, or null.
    static engine::Node* runningScreen() {
        engine::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return scene->getChildren().back();
    }

    std::vector<std::string> purged;
    std::vector<TransitionCall> transitions;
    std::vector<EnumSceneType> idsWhenBuilt;
};

TEST_F(SceneManagerTest, TheFirstSceneRunsAtOnceWithoutTransition) {
    manager()->changeScene(en_LoadingScene, true, 1.2f, SceneManager::en_FadeBlack);
    ASSERT_NE(runningScreen(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_LoadingScene);
    EXPECT_TRUE(runningScreen()->isRunning());
    EXPECT_TRUE(transitions.empty());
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

TEST_F(SceneManagerTest, IdsWithoutScreenStillBuildASceneAndSetTheId) {
    manager()->changeScene(en_MainMenuScene);
    for (int id : {1, 2, 16, 99, int(en_ShopScene)}) {
        purged.clear();
        manager()->changeScene(static_cast<EnumSceneType>(id));
        EXPECT_EQ(manager()->getCurrentSceneId(), id);
        step();
        EXPECT_EQ(runningScreen(), nullptr) << id;
        EXPECT_EQ(purged.size(), 35u) << id;
    }
}

TEST_F(SceneManagerTest, EveryChangePurgesExactlyTheSharedAtlasesEvenToTheSameScreen) {
    manager()->changeScene(en_LoadingScene);
    EXPECT_EQ(purged, sharedAtlases());
    manager()->changeScene(en_StartGameScene, true, 1.2f, SceneManager::en_FadeBlack);
    step();
    manager()->changeScene(en_StartGameScene);
    step();
    const std::vector<std::string> once = sharedAtlases();
    std::vector<std::string> thrice;
    for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), once.begin(), once.end());
    EXPECT_EQ(purged, thrice);
}

TEST_F(SceneManagerTest, PushingAndPoppingLeaveTheTexturesAlone) {
    manager()->changeScene(en_MainMenuScene);
    purged.clear();
    manager()->pushScene(en_CheckpointScene);
    step();
    EXPECT_TRUE(purged.empty());
    EXPECT_EQ(director().sceneStackSize(), 2u);
    EXPECT_EQ(runningScreen()->getTag(), en_CheckpointScene);
    EXPECT_EQ(manager()->getCurrentSceneId(), en_CheckpointScene);

    manager()->popScene();
    step();
    EXPECT_TRUE(purged.empty());
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);
}

TEST_F(SceneManagerTest, ARequestedTransitionWrapsTheNewScene) {
    manager()->changeScene(en_LoadingScene);
    manager()->changeScene(en_StartGameScene, true, 1.2f, SceneManager::en_FadeBlack);
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].kind, 1);
    EXPECT_FLOAT_EQ(transitions[0].seconds, 1.2f);
    ASSERT_NE(transitions[0].incoming, nullptr);
    ASSERT_GT(transitions[0].incoming->getChildrenCount(), 0u);
    EXPECT_EQ(transitions[0].incoming->getChildren().back()->getTag(), en_StartGameScene);
    step();
    EXPECT_EQ(director().getRunningScene()->getName(), "transition");

    // Asking for no transition ignores the kind passed along.
    manager()->changeScene(en_MainMenuScene, false, 0.6f, SceneManager::en_TilesFadeBottomLeft);
    step();
    EXPECT_EQ(transitions.size(), 1u);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);

    manager()->pushScene(en_CheckpointScene, true, 0.5f, SceneManager::en_MoveInLeft);
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_EQ(transitions[1].kind, 14);
}

TEST_F(SceneManagerTest, EveryKindFromOneToThirtyTwoIsBuiltAndOnlyPageTurnsUseDepth) {
    engine::Scene* scene = engine::Scene::create();
    for (int kind = 1; kind <= 32; ++kind) {
        director().setDepthTest(kind % 2 == 0);
        engine::Scene* t = manager()->getTransSceneByType(
            static_cast<SceneManager::EnumSceneTransitionType>(kind), scene, 0.3f);
        EXPECT_NE(t, nullptr) << kind;
        ASSERT_EQ(transitions.size(), static_cast<std::size_t>(kind));
        EXPECT_EQ(transitions.back().kind, kind);
        EXPECT_EQ(transitions.back().incoming, scene);
        EXPECT_EQ(director().isDepthTest(), kind == 17 || kind == 18) << kind;
    }
}

TEST_F(SceneManagerTest, KindsOutsideTheTableGiveNoTransitionAndTheScreenComesWithout) {
    engine::Scene* scene = engine::Scene::create();
    for (int kind : {0, -1, 33, 100}) {
        director().setDepthTest(true);
        EXPECT_EQ(manager()->getTransSceneByType(static_cast<SceneManager::EnumSceneTransitionType>(kind),
                                                 scene, 1),
                  nullptr)
            << kind;
        EXPECT_FALSE(director().isDepthTest()) << kind;
    }
    EXPECT_TRUE(transitions.empty());

    manager()->changeScene(en_LoadingScene);
    manager()->changeScene(en_MainMenuScene, true, 1, static_cast<SceneManager::EnumSceneTransitionType>(40));
    step();
    EXPECT_TRUE(transitions.empty());
    ASSERT_NE(runningScreen(), nullptr);
    EXPECT_EQ(runningScreen()->getTag(), en_MainMenuScene);
}

TEST(SceneManagerSingleton, IsOneLastingInstance) {
    SceneManager* first = SceneManager::getInstance();
    EXPECT_EQ(first, SceneManager::mInstance);
    EXPECT_EQ(SceneManager::getInstance(), first);
}

TEST(WidgetPath, LayoutFilesLiveUnderGUI) {
    EXPECT_EQ(getWidgetPatchFromFileName("TiShiWindowUI_1.ExportJson"), "GUI/TiShiWindowUI_1.ExportJson");
    // The name is text, never a format.
    EXPECT_EQ(getWidgetPatchFromFileName("%s%n%d"), "GUI/%s%n%d");
    EXPECT_EQ(getWidgetPatchFromFileName(""), "GUI/");
}

}  // namespace
