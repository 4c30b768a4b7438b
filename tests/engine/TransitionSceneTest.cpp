/*
 * Checks how the director swaps scenes through a TransitionScene, by counting engine frames and
 * comparing the life-cycle calls the scenes receive. Scenes write "name:event" lines into a log
 * owned by the fixture, and the tests compare the log with an exact sequence. The fixture starts
 * an old scene, prepares a new one and empties the log. Tests then queue a change on the director
 * and advance frame by frame, since the change takes effect only within a frame. The figures rest
 * on 60 frames a second: 0.1 s is 6 frames and 0.6 s is 36.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/TransitionScene.h"

using namespace engine;

namespace {

// A scene that writes its life cycle into a shared log.
class LoggedScene : public Scene {
  public:
    // The name and log are filled in after createWith returns, so no hook that writes may run
    // during creation: log_ is still null then.
    static LoggedScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = createWith(new LoggedScene());
        s->name_ = name;
        s->log_ = log;
        return s;
    }
    // The hooks call the base class first and write afterwards, so a line in the log means that
    // the engine's own part of that step is done.
    void onEnter() override {
        Scene::onEnter();
        write("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        write("enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        write("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        write("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        write("cleanup");
    }

  private:
    void write(const char* what) { log_->push_back(name_ + ":" + what); }
    std::string name_;
    // Not owned: the log has to outlive any hook call on this scene.
    std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

}  // namespace

class TransitionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The director is a singleton, so state from an earlier test is dropped before the old
        // scene starts.
        director().reset();
        oldScene = LoggedScene::create("old", &log);
        director().runWithScene(oldScene.get());
        newScene = LoggedScene::create("new", &log);
        // Emptied last, so that the start of the old scene leaves no lines and the expected logs
        // begin with the change itself.
        log.clear();
    }
    static Director& director() { return Director::instance(); }
    // Puts a transition in place; it is the running scene after the frame.
    TransitionScene* startTransition(TransitionKind kind, float seconds) {
        // The caller gets a plain pointer without a reference of its own, so the tests stop
        // dereferencing it once the change is over.
        TransitionScene* t = TransitionScene::create(kind, seconds, newScene.get());
        director().replaceScene(t);
        step();
        return t;
    }

    // Declared before the two scene pointers, so it is destroyed after them.
    Log log;
    // Held here too, so that they can be looked at after the director lets them go.
    RefPtr<LoggedScene> oldScene;
    RefPtr<LoggedScene> newScene;
};

TEST_F(TransitionTest, ReplacesTheSceneOnItsThirtySixthFrameForSixTenthsOfASecond) {
    TransitionScene* t = startTransition(TransitionKind::TilesFadeBottomLeft, 0.6f);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(director().getRunningScene(), t);
    EXPECT_TRUE(t->isTransition());
    EXPECT_EQ(t->getOutScene(), oldScene.get());
    EXPECT_EQ(t->getInScene(), newScene.get());
    // 0.6 s times 60 gives 36. The float 0.6f lies slightly above 0.6, so rounding its exact
    // product up would give 37.
    EXPECT_EQ(t->frames(), 36);
    EXPECT_FLOAT_EQ(t->progress(), 0);
    // Touches are off for the length of the change, although both scenes are running.
    EXPECT_FALSE(director().getTouchDispatcher().isEnabled());
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());

    // Taken after the frame that put the transition in place, so that frame is not one of the 36.
    const uint64_t start = frame();
    step(18);
    EXPECT_FLOAT_EQ(t->progress(), 0.5f);
    // 18 + 17 = 35 frames: one short of the end, so the transition must still be running.
    step(17);
    EXPECT_EQ(director().getRunningScene(), t);
    EXPECT_FALSE(director().getTouchDispatcher().isEnabled());
    log.clear();

    step();
    EXPECT_EQ(frame() - start, 36u);
    EXPECT_EQ(director().getRunningScene(), newScene.get());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_FALSE(oldScene->isRunning());
    // The old scene leaves before the new one is told that the change is over, and its cleanup
    // comes last.
    EXPECT_EQ(log, (Log{"old:exit", "new:enterDone", "old:cleanup"}));
    EXPECT_TRUE(director().getTouchDispatcher().isEnabled());
    EXPECT_EQ(director().sceneStackSize(), 1u);
    // The one reference left is the fixture's own RefPtr.
    EXPECT_EQ(oldScene->referenceCount(), 1u);  // released by the director and the transition
}

TEST_F(TransitionTest, BothScenesHearTheirLifeCycleOnceAndInOrder) {
    startTransition(TransitionKind::FadeBlack, 0.1f);
    EXPECT_EQ(log, (Log{"old:exitStart", "new:enter"}));
    step(6);
    EXPECT_EQ(log, (Log{"old:exitStart", "new:enter", "old:exit", "new:enterDone", "old:cleanup"}));
    // Ten idle frames would reveal a hook that is called again later.
    step(10);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TransitionTest, BothScenesActOnDuringTheChangeAndTheOldOneStopsWithIt) {
    // One point per engine frame.
    Node* oldMover = Node::create();
    Node* newMover = Node::create();
    oldScene->addChild(oldMover);
    newScene->addChild(newMover);
    // 600 points in 10 s is 60 a second.
    oldMover->runAction(MoveBy::create(10, {600, 0}));
    newMover->runAction(MoveBy::create(10, {600, 0}));

    startTransition(TransitionKind::MoveInLeft, 0.6f);
    step(36);
    ASSERT_EQ(director().getRunningScene(), newScene.get());
    // The old scene moved on every frame up to and including the one that replaced it; the new
    // scene from the frame after the transition came in.
    EXPECT_FLOAT_EQ(oldMover->getPositionX(), 37);
    EXPECT_FLOAT_EQ(newMover->getPositionX(), 36);
    step(5);
    EXPECT_FLOAT_EQ(oldMover->getPositionX(), 37);
    EXPECT_FLOAT_EQ(newMover->getPositionX(), 41);
    // The cleanup of the replaced scene removed the action; a merely paused one would still be
    // counted.
    EXPECT_EQ(oldMover->getNumberOfRunningActions(), 0u);
}

TEST_F(TransitionTest, EveryKindCanBeCreatedAndFinishes) {
    // The kinds are numbered from 1, so the loop includes the count itself. In later rounds the
    // scene brought in by the round before is the one that goes out.
    for (int number = 1; number <= kTransitionKindCount; ++number) {
        Scene* incoming = Scene::create();
        const auto kind = static_cast<TransitionKind>(number);
        TransitionScene* t = TransitionScene::create(kind, 0.2f, incoming);
        ASSERT_NE(t, nullptr) << number;
        EXPECT_EQ(t->kind(), kind);
        director().replaceScene(t);
        // One frame to put the transition in place and 12 for its 0.2 s.
        step(13);
        EXPECT_EQ(director().getRunningScene(), incoming) << number;
        EXPECT_TRUE(director().getTouchDispatcher().isEnabled()) << number;
    }
    // These numbers are fixed values: reordering the enum would change what a stored or cast
    // number selects.
    EXPECT_EQ(static_cast<int>(TransitionKind::ZoomFlipYDown), 32);
    EXPECT_EQ(static_cast<int>(TransitionKind::PageTurnForward), 17);

    // 0 and 33 lie just outside the range 1 to 32. A refused kind yields null rather than a
    // default effect.
    for (int bad : {0, 33, -1})
        EXPECT_EQ(TransitionScene::create(static_cast<TransitionKind>(bad), 1, Scene::create()), nullptr)
            << bad;
    EXPECT_EQ(TransitionScene::create(TransitionKind::FadeBlack, 1, nullptr), nullptr);
    // A scene cannot be both the outgoing and the incoming one.
    EXPECT_EQ(TransitionScene::create(TransitionKind::FadeBlack, 1, director().getRunningScene()), nullptr);
}

TEST_F(TransitionTest, APushedTransitionKeepsTheCoveredSceneForTheWayBack) {
    Node* mover = Node::create();
    oldScene->addChild(mover);
    mover->runAction(MoveBy::create(10, {600, 0}));
    director().pushScene(TransitionScene::create(TransitionKind::FlipXLeft, 0.1f, newScene.get()));
    // One frame for the push and 6 for the 0.1 s.
    step(7);
    ASSERT_EQ(director().getRunningScene(), newScene.get());
    EXPECT_EQ(director().sceneStackSize(), 2u);
    // Unlike after a replace, "old:cleanup" is absent: the covered scene stays on the stack with
    // its actions.
    EXPECT_EQ(log, (Log{"old:exitStart", "new:enter", "old:exit", "new:enterDone"}));
    const float pausedAt = mover->getPositionX();
    step(3);
    EXPECT_FLOAT_EQ(mover->getPositionX(), pausedAt);

    director().popScene();
    step();
    EXPECT_EQ(director().getRunningScene(), oldScene.get());
    // The frame of the pop itself does not move the node, so only these two frames add to the
    // position.
    step(2);
    EXPECT_FLOAT_EQ(mover->getPositionX(), pausedAt + 2);  // not cleaned: its move goes on
}

TEST_F(TransitionTest, ASceneChangeDuringTheTransitionStillBringsTheNextSceneIn) {
    startTransition(TransitionKind::RotoZoom, 0.6f);
    step(10);
    LoggedScene* next = LoggedScene::create("next", &log);
    Node* mover = Node::create();
    next->addChild(mover);
    mover->runAction(MoveBy::create(10, {600, 0}));
    log.clear();
    director().replaceScene(next);
    step();
    ASSERT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_FALSE(newScene->isRunning());
    EXPECT_TRUE(director().getTouchDispatcher().isEnabled());
    // The old scene heard exitStart when the transition began, so only its exit is left. The new
    // scene had entered but not finished entering, so it gets both exit steps and no enterDone.
    // Both are cleaned before the next scene enters.
    EXPECT_EQ(log, (Log{"old:exit", "new:exitStart", "new:exit", "old:cleanup", "new:cleanup", "next:enter",
                        "next:enterDone"}));
    step(3);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 3);
}
