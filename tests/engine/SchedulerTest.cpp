/*
 * Steps a scene frame by frame and records in which frame scheduled updates and timers run. Times
 * are given in seconds and expected in frames, at 60 to the second: 0.1 is 6 frames. LoggingNode
 * writes its updates to a log shared by the nodes of a test, which shows the order; stamp() makes
 * timer call-backs that note the frame number. The tests cover order, rounding, delay and repeat,
 * scheduling and unscheduling from inside a running pass, and what pausing, leaving the scene and
 * a reset do to pending timers.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/RefPtr.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

// A node whose per-frame update writes its name into a shared log.
class LoggingNode : public Node {
public:
    // The node keeps the pointer and does not own the log, which therefore has to outlive the
    // node's last update.
    static LoggingNode* create(std::vector<std::string>* log, std::string name) {
        auto* n = createWith(new LoggingNode());
        n->log_ = log;
        n->name_ = std::move(name);
        return n;
    }
    void update(float dt) override {
        log_->push_back("u" + name_);
        // Runs after the log entry, so whatever the hook schedules cannot come before this node's
        // own line.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    // Null until create() sets it; update() does not check, so nodes have to be made through
    // create().
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class Scheduling : public EngineTest {
protected:
    // The returned pointer relies on the scene for the node's life. A test that takes the node out
    // and goes on using it holds a RefPtr of its own.
    LoggingNode* addNode(const std::string& name) {
        LoggingNode* n = LoggingNode::create(&log, name);
        scene->addChild(n);
        return n;
    }
    // A call-back that logs the frame it runs in.
    std::function<void(float)> stamp(std::vector<int>& frames) {
        // Captures the vector by reference: it must live as long as the timer can still fire.
        return [this, &frames](float) { frames.push_back(static_cast<int>(frame())); };
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Scheduling, UpdatesRunBeforeTimersEachInTheOrderScheduled) {
    LoggingNode* a = addNode("A");
    LoggingNode* b = addNode("B");
    LoggingNode* c = addNode("C");
    // The calls are mixed so that neither the order of the nodes nor that of the calls alone
    // explains the result. Updates follow their own order of scheduling, B, C, A; the timers come
    // after them although A's was asked for first.
    a->schedule([&](float) { log.push_back("tA"); }, 0, "t");
    b->scheduleUpdate();
    c->schedule([&](float) { log.push_back("tC"); }, 0, "t");
    c->scheduleUpdate();
    a->scheduleUpdate();
    // Two frames show that the order holds and is not just an effect of the first pass.
    step(2);
    const std::vector<std::string> once = {"uB", "uC", "uA", "tA", "tC"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(log, twice);
}

TEST_F(Scheduling, IntervalTimersFireEveryRoundedNumberOfFrames) {
    struct Case {
        float interval;
        std::vector<int> fires;  // the first four
    };
    // An interval is rounded to whole frames and is at least one: 0.025 s is 1.5 frames and
    // becomes 2, while 0.001 s is 0.06 and becomes 1. The rounded count repeats without drift, so
    // 0.025 s fires at 2, 4, 6 and 8, not at 2, 3, 5 and 6.
    const Case cases[] = {
        {0, {1, 2, 3, 4}},       {0.001f, {1, 2, 3, 4}},    {0.025f, {2, 4, 6, 8}},
        {0.1f, {6, 12, 18, 24}}, {0.5f, {30, 60, 90, 120}}, {1.0f / 3, {20, 40, 60, 80}},
    };
    for (const auto& c : cases) {
        std::vector<int> fires;
        const int start = static_cast<int>(frame());
        LoggingNode* n = addNode("n");
        n->schedule([&](float) { fires.push_back(static_cast<int>(frame()) - start); }, c.interval, "t");
        // The bound lets a timer that never fires fail the check below instead of hanging the run.
        // The slowest case needs 120 frames.
        for (int i = 0; i < 1000 && fires.size() < 4; ++i) step();
        // The timer repeats for ever and refers to locals of this pass of the loop, so it has to
        // be gone before they are.
        n->removeFromParent();
        EXPECT_EQ(fires, c.fires) << c.interval;
    }
}

TEST_F(Scheduling, DelayAndRepeatCountShapeTheFires) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> fires;  // every fire within 200 frames
    };
    // The repeat count is the number of fires after the first, so 2 gives three. A delay replaces
    // the first interval: 0.5 s and then 0.1 s gives 30, 36, 42. Without a delay the first fire
    // waits one interval, as in 15, 30.
    const Case cases[] = {
        {"delay then interval, three fires", 0.1f, 2, 0.5f, {30, 36, 42}},
        {"no delay, two fires", 0.25f, 1, 0, {15, 30}},
        {"once, no delay: next frame", 0, 0, 0, {1}},
        {"once after a quarter second", 0, 0, 0.25f, {15}},
        {"short delay rounds to a frame", 1.0f, 1, 0.001f, {1, 61}},
    };
    for (const auto& c : cases) {
        std::vector<int> fires;
        const int start = static_cast<int>(frame());
        addNode("n")->schedule([&](float) { fires.push_back(static_cast<int>(frame()) - start); }, c.interval,
                               c.repeat, c.delay, "t");
        // Long enough for every case to finish, the last fire being at 61. These nodes stay in the
        // scene, so a timer still pending would write to a vector that is gone.
        step(200);
        EXPECT_EQ(fires, c.fires) << c.name;
    }
    std::vector<int> once;
    LoggingNode* n = addNode("n");
    const int start = static_cast<int>(frame());
    n->scheduleOnce([&](float) { once.push_back(static_cast<int>(frame()) - start); }, 0, "once");
    step(3);
    EXPECT_EQ(once, std::vector<int>{1});
    // A timer that has used up its fires must also be forgotten, not merely stay silent.
    EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(Scheduling, TimersScheduledDuringAFrameStartCountingOnTheNextFrame) {
    // Asked for from an action's call-back (before the frame's timer pass), from an update and
    // from a timer: "once, next frame" must not fire in the frame that asked, and an interval is
    // counted in whole frames from the next one.
    std::vector<int> onceFromAction, onceFromUpdate, onceFromTimer, everyTenthFromAction;
    LoggingNode* n = addNode("n");
    // The delay is 5 frames, so the call-back runs in frame 5, the same frame in which the update
    // and the timer below make their requests.
    n->runAction(Sequence::create({DelayTime::create(5 / 60.0f), CallFunc::create([&] {
                                       n->scheduleOnce(stamp(onceFromAction), 0, "a");
                                       n->schedule(stamp(everyTenthFromAction), 0.1f, 1, 0, "b");
                                   })}));
    n->onUpdate = [&] {
        if (frame() == 5) n->scheduleOnce(stamp(onceFromUpdate), 0, "c");
    };
    n->scheduleUpdate();
    n->schedule(
        [&](float) {
            if (frame() == 5) n->scheduleOnce(stamp(onceFromTimer), 0, "d");
        },
        0, "e");
    step(30);
    EXPECT_EQ(onceFromAction, std::vector<int>{6});
    EXPECT_EQ(onceFromUpdate, std::vector<int>{6});
    EXPECT_EQ(onceFromTimer, std::vector<int>{6});
    // Asked for in frame 5 with 6 frames between fires: 5 + 6 = 11, then 17. Had frame 5 been
    // counted, the first would be at 10.
    EXPECT_EQ(everyTenthFromAction, (std::vector<int>{11, 17}));
}

TEST_F(Scheduling, UnscheduleInsideACallBack) {
    LoggingNode* n = addNode("n");
    std::vector<int> self, later, replaced;
    n->schedule(
        [&](float) {
            self.push_back(static_cast<int>(frame()));
            if (self.size() < 3) return;
            // The timer removes itself while its own call-back is running, so the scheduler must
            // keep that call-back alive until it returns.
            n->unschedule("self");
            n->unschedule("later");
        },
        0, "self");
    n->schedule(stamp(later), 0, "later");
    step(5);
    EXPECT_EQ(self, (std::vector<int>{1, 2, 3}));
    // "later" comes after "self" in the pass of frame 3: it is already gone when its turn comes.
    EXPECT_EQ(later, (std::vector<int>{1, 2}));
    EXPECT_FALSE(n->isScheduled("self"));
    EXPECT_FALSE(n->isScheduled("later"));

    // Scheduling the same key again replaces the timer.
    n->schedule(stamp(replaced), 0.1f, "r");
    step(3);
    n->schedule(stamp(replaced), 0.1f, "r");
    step(10);
    // The first timer was set in frame 5 and would have fired at 11. Its replacement in frame 8
    // starts the count afresh: 8 + 6 = 14. The next fire, at 20, lies past the last frame stepped,
    // 18.
    EXPECT_EQ(replaced, std::vector<int>{14});
}

TEST_F(Scheduling, WhatIsScheduledDuringAPassWaitsForTheNextFrame) {
    LoggingNode* a = addNode("A");
    LoggingNode* b = addNode("B");
    a->onUpdate = [&] {
        // B gets its update while the update pass of frame 1 is under way. B's first entry in the
        // log must therefore belong to frame 2.
        if (frame() == 1) b->scheduleUpdate();
    };
    a->scheduleUpdate();
    std::vector<int> inner;
    a->schedule(
        [&](float) {
            if (frame() == 1) a->schedule(stamp(inner), 0, "inner");
        },
        0, "outer");
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"uA", "uA", "uB"}));
    EXPECT_EQ(inner, std::vector<int>{2});
}

TEST_F(Scheduling, APausedNodeNeitherRunsNorCountsDown) {
    LoggingNode* n = addNode("n");
    std::vector<int> fires;
    n->schedule(stamp(fires), 0.1f, "t");
    n->scheduleUpdate();
    step(3);
    n->pause();
    step(10);
    n->resume();
    step(10);
    // Three of the six frames had passed before the pause. They are kept: after frame 13 three
    // more are due, which gives 16 and then 22.
    EXPECT_EQ(fires, (std::vector<int>{16, 22}));
    EXPECT_EQ(log.size(), 3u + 10u);

    // A node outside the running scene is paused the same way until it enters.
    RefPtr<LoggingNode> outside = LoggingNode::create(&log, "out");
    std::vector<int> outsideFires;
    // Nothing counts down outside the scene, so after ten idle frames the full six are still to
    // come once the node has entered.
    outside->schedule(stamp(outsideFires), 0.1f, "t");
    step(10);
    scene->addChild(outside.get());
    step(6);
    EXPECT_EQ(outsideFires, std::vector<int>{static_cast<int>(frame())});
}

TEST_F(Scheduling, ANodeScheduledThroughTheSchedulerPausesWithItAndIsClearedWithIt) {
    // Keeps the node alive through the removals below, when the scene no longer holds it.
    RefPtr<LoggingNode> n(addNode("n"));
    // This reference is used again after the reset, so the reset must keep the same Scheduler
    // object.
    Scheduler& s = Director::instance().getScheduler();
    std::vector<int> fires;
    // Out of the scene without clean-up: what is scheduled on it waits until it is back.
    n->removeFromParent(false);
    // Goes to the scheduler directly, past the node's own methods, yet the pause of the node has
    // to apply in the same way.
    s.scheduleOnce(stamp(fires), n.get(), 0, "direct");
    step(3);
    EXPECT_TRUE(fires.empty());
    scene->addChild(n.get());
    step(1);
    EXPECT_EQ(fires, std::vector<int>{static_cast<int>(frame())});

    // Clean-up cancels everything scheduled on the node, whoever scheduled it.
    s.schedule(stamp(fires), n.get(), 0, Scheduler::kRepeatForever, 0, "every");
    n->removeFromParent(true);
    step(3);
    // Still the one fire from before: the repeating timer was removed before a frame could run it.
    EXPECT_EQ(fires.size(), 1u);

    // A fresh engine forgets every pause, also that of a node that left the old scene.
    scene->addChild(n.get());
    n->removeFromParent(false);
    // Makes sure that there is a pause for the reset to clear; otherwise the check after it would
    // prove nothing.
    EXPECT_TRUE(s.isTargetPaused(n.get()));
    Director::instance().reset();
    EXPECT_FALSE(s.isTargetPaused(n.get()));
    scene = Scene::create();
    Director::instance().runWithScene(scene);
    // The node is not in the new scene, but with its pause forgotten it counts as running, so the
    // timer fires in the next frame.
    s.scheduleOnce(stamp(fires), n.get(), 0, "afterReset");
    step(1);
    ASSERT_EQ(fires.size(), 2u);
    EXPECT_EQ(fires[1], static_cast<int>(frame()));
}
