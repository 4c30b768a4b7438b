// The end of a battle watched in a window: the banner names the outcome and a click, a touch or
// the back key closes the window.
#include "BattleEndBanner.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

// The director is a single shared instance, so it is reset before and after each test; otherwise a
// window ended by one test would still be ended in the next.
class BattleEndBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }
    // Steps one frame before handing the banner back, so that the checks see it as part of a
    // running scene.
    BattleEndBanner* show(int result) {
        BattleEndBanner* banner = BattleEndBanner::create(result);
        scene->addChild(banner, 1000);
        engine::Director::instance().stepFrames(1);
        return banner;
    }
    engine::Scene* scene = nullptr;
};

// A missing child or one that is not a label gives "(none)", which fails the comparison with a
// readable text instead of using a null pointer.
std::string textOf(engine::Node* banner, const char* name) {
    auto* label = dynamic_cast<engine::Label*>(banner->getChildByName(name));
    return label ? label->getString() : "(none)";
}

}  // namespace

TEST_F(BattleEndBannerTest, NamesTheOutcomeAndHowToClose) {
    const std::pair<int, const char*> cases[] = {
        {1, "Victory: the player's army wins"}, {2, "Defeat: the opponent wins"}, {3, "Draw: nobody wins"}};
    for (const auto& [result, headline] : cases) {
        BattleEndBanner* banner = show(result);
        EXPECT_EQ(textOf(banner, "Label_Result"), headline);
        EXPECT_EQ(textOf(banner, "Label_Close"), BattleEndBanner::CLOSE_HINT);
        banner->removeFromParent();
    }
}

TEST_F(BattleEndBannerTest, AClickAnywhereOrTheBackKeyEndsTheWindow) {
    auto& director = engine::Director::instance();
    show(1);
    director.getTouchDispatcher().touchBegan(0, {10, 600});
    director.stepFrames(1);
    EXPECT_FALSE(director.isEnded());  // the touch has not ended yet
    director.getTouchDispatcher().touchEnded(0, {10, 600});
    director.stepFrames(1);
    EXPECT_TRUE(director.isEnded());

    // The touch has already ended the director, so a fresh start is needed: without it isEnded
    // would be true whatever the back key does.
    SetUp();
    show(2);
    director.getKeypadDispatcher().dispatchBack();
    director.stepFrames(1);
    EXPECT_TRUE(director.isEnded());
}
