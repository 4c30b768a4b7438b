/*
 * Pins down the order of work inside one frame, the moment a scene change takes effect, the
 * delivery of work posted from other threads, and which nodes have their actions run. Scenes,
 * nodes and a counted object write short words into one log, which the tests compare with the
 * expected sequence; scene entries also carry the frame number. Frames advance only through step,
 * at 60 to the second, so positions and frame numbers can be worked out exactly.
 */
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MoveBy.h"
#include "engine/RefPtr.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

// Points at the running test's log and is null otherwise. It is cleared only after the base
// TearDown, so events raised during that still reach a live vector.
std::vector<std::string>* gLog = nullptr;

void note(std::string what) {
    if (gLog) gLog->push_back(std::move(what));
}

class RecordingScene : public Scene {
  public:
    static RecordingScene* create(std::string name) {
        auto* s = createWith(new RecordingScene());
        s->name_ = std::move(name);
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter " + name_ + " " + std::to_string(Director::instance().getFrameCount()));
    }
    void onExit() override {
        Scene::onExit();
        note("exit " + name_ + " " + std::to_string(Director::instance().getFrameCount()));
    }

  private:
    std::string name_;
};

class UpdatingNode : public Node {
  public:
    static UpdatingNode* create() { return createWith(new UpdatingNode()); }
    void update(float) override { note("update"); }
};

// Its destructor writes the entry, so an autoreleased Marker that nobody retains shows when the
// pool lets go of it.
class Marker : public Ref {
  public:
    ~Marker() override { note("drain"); }
};

class DirectorFrames : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog = &log;
    }
    void TearDown() override {
        EngineTest::TearDown();
        gLog = nullptr;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DirectorFrames, OneFrameRunsWorkActionsUpdatesTimersSceneChangeDrainThenDrawing) {
    Director& d = Director::instance();
    // The frame numbers in the expected log count from this reset: the first step is frame 1.
    d.reset();
    RecordingScene* old = RecordingScene::create("old");
    d.runWithScene(old);
    RecordingScene* next = RecordingScene::create("new");
    UpdatingNode* n = UpdatingNode::create();
    old->addChild(n);
    log.clear();

    // Timer, update, action and work are set up in the reverse of the order they run in, so the
    // log shows the frame's own order and not that of registration.
    n->schedule([](float) { note("timer"); }, 0, "t");
    n->scheduleUpdate();
    n->runAction(CallFunc::create([&] {
        note("action");
        // Asked for during the actions, the change still lets the old scene's update and timer run
        // before its exit.
        d.replaceScene(next);
    }));
    d.getMainThreadQueue().post([] { note("work"); });
    (new Marker())->autorelease();
    d.setDrawHook([](Scene&) { note("draw"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"work", "action", "update", "timer", "exit old 1", "enter new 1",
                                             "drain", "draw"}));
    EXPECT_EQ(d.getRunningScene(), next);
}

TEST_F(DirectorFrames, ReplaceSceneTakesEffectInTheFrameItIsAskedAndCleansUpTheOldScene) {
    Director& d = Director::instance();
    d.reset();
    RecordingScene* old = RecordingScene::create("old");
    d.runWithScene(old);
    RefPtr<RecordingScene> next = RecordingScene::create("new");
    // The handle keeps the node readable after its scene has been replaced.
    RefPtr<Node> mover = Node::create();
    old->addChild(mover.get());
    // 600 points in 10 seconds is 1 point a frame, hence 3 after three frames.
    mover->runAction(MoveBy::create(10.0f, {600, 0}));
    // 0.05 seconds is 3 frames, so the change is asked for, and made, in frame 3.
    mover->runAction(
        Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { d.replaceScene(next.get()); })}));
    Node* newcomer = Node::create();
    next->addChild(newcomer);
    newcomer->runAction(MoveBy::create(0.1f, {60, 0}));
    log.clear();
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"exit old 3", "enter new 3"}));
    EXPECT_EQ(d.getRunningScene(), next.get());
    // The old scene's move was stopped with its scene; the new scene's move runs from the next frame.
    EXPECT_FLOAT_EQ(mover->getPositionX(), 3);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(newcomer->getPositionX(), 0);
    step(6);
    EXPECT_EQ(newcomer->getPositionX(), 60);

    // Asked between frames, the change waits for the next frame.
    RecordingScene* third = RecordingScene::create("third");
    d.replaceScene(third);
    EXPECT_EQ(d.getRunningScene(), next.get());
    step();
    EXPECT_EQ(d.getRunningScene(), third);
    // 3 frames, then 6, then 1 more make this frame 10.
    EXPECT_EQ(log.back(), "enter third 10");
}

TEST_F(DirectorFrames, WorkPostedFromAnotherThreadRunsOnTheNextFrameInOrder) {
    Director& d = Director::instance();
    std::vector<int> seen;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) d.getMainThreadQueue().post([&seen, i] { seen.push_back(i); });
    });
    // After the join all 100 items are queued, yet none has run because no frame has been stepped.
    poster.join();
    EXPECT_TRUE(seen.empty());
    step();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);

    // Posted while frames run: every item arrives, in order, and work posted by work waits a frame.
    seen.clear();
    std::thread busy([&] {
        for (int i = 0; i < 2000; ++i) d.getMainThreadQueue().post([&seen, i] { seen.push_back(i); });
    });
    // Items run only inside step, so seen is touched by this thread alone and needs no lock; the
    // frame limit ends the loop if items go missing.
    for (int f = 0; f < 1000000 && seen.size() < 2000; ++f) step();
    busy.join();
    step();
    ASSERT_EQ(seen.size(), 2000u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(seen[i], i);

    std::vector<uint64_t> frames;
    d.getMainThreadQueue().post([&] {
        frames.push_back(frame());
        // Posted while the queue is being run, this lands in the second of the two frames: the
        // first item records frame() - 1, this one frame().
        d.getMainThreadQueue().post([&] { frames.push_back(frame()); });
    });
    step(2);
    EXPECT_EQ(frames, (std::vector<uint64_t>{frame() - 1, frame()}));
}

TEST_F(DirectorFrames, PausedNodesAndNodesOutsideTheRunningSceneRunNoActions) {
    // 6 frames of 10 points each.
    Node* paused = Node::create();
    scene->addChild(paused);
    paused->runAction(MoveBy::create(0.1f, {60, 0}));
    RefPtr<Node> outside = Node::create();
    outside->runAction(MoveBy::create(0.1f, {60, 0}));
    RefPtr<Node> detached = Node::create();
    scene->addChild(detached.get());
    detached->runAction(MoveBy::create(0.1f, {60, 0}));

    step(3);
    paused->pause();
    // With false the node keeps its half-done move, which goes on from 30 once it is added again.
    detached->removeFromParent(false);
    step(10);
    EXPECT_FLOAT_EQ(paused->getPositionX(), 30);
    EXPECT_FLOAT_EQ(detached->getPositionX(), 30);
    EXPECT_EQ(outside->getPositionX(), 0);

    paused->resume();
    scene->addChild(detached.get());
    scene->addChild(outside.get());
    // The two halted moves cover their last 30 points, while the node that was never in the scene
    // starts from 0 and gets to 30.
    step(3);
    EXPECT_EQ(paused->getPositionX(), 60);
    EXPECT_EQ(detached->getPositionX(), 60);
    EXPECT_FLOAT_EQ(outside->getPositionX(), 30);
    step(3);
    EXPECT_EQ(outside->getPositionX(), 60);
    EXPECT_EQ(Director::instance().getActionManager().runningActions(), 0u);
}
