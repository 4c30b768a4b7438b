/*
 * Checks how actions spend time: seconds become whole frames at 60 a second, and call-backs fire
 * on the frame where the wait or move before them ends. The tests start actions on nodes in the
 * scene, advance with step and compare positions, frame numbers and the order of calls.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"

using namespace engine;

using ActionTiming = EngineTest;

TEST_F(ActionTiming, MoveOfNineTenthsOfASecondEndsOnFrame54ExactlyOnTarget) {
    Node* n = Node::create();
    scene->addChild(n);
    int doneFrame = -1;
    n->runAction(Sequence::create({MoveTo::create(0.9f, {90, -30}), CallFunc::create([&] { doneFrame = frame(); })}));
    step(27);
    EXPECT_FLOAT_EQ(n->getPositionX(), 45);
    step(26);
    EXPECT_LT(n->getPositionX(), 90);
    step(1);
    EXPECT_EQ(doneFrame, 54);
    EXPECT_EQ(n->getPosition(), Vec2(90, -30));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, DurationsRoundToWholeFramesAndNeverToZero) {
    struct Case { float seconds; int frames; };
    // Seconds times 60, rounded, with a minimum of 1: 0.025 s is 1.5 frames and takes 2, while
    // 0.001 s is 0.06 and still takes 1.
    const Case cases[] = {{0.9f, 54}, {0.3f, 18}, {1.0f, 60}, {0.0f, 1}, {0.001f, 1}, {0.025f, 2}, {2.5f, 150}};
    for (const auto& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(MoveBy::create(c.seconds, {10, 0}));
        const uint64_t start = frame();
        int steps = 0;
        while (n->getNumberOfRunningActions() > 0 && steps < 1000) step(), ++steps;
        EXPECT_EQ(frame() - start, static_cast<uint64_t>(c.frames)) << c.seconds;
        EXPECT_FLOAT_EQ(n->getPositionX(), 10) << c.seconds;
    }
}

TEST_F(ActionTiming, CallBacksDueInOneFrameFireInTheOrderTheActionsStarted) {
    std::vector<int> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // Both delays end on frame 30. Node a joined the scene first but b's action started first, so
    // 1 must come before 2.
    b->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { order.push_back(1); })}));
    a->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { order.push_back(2); })}));
    b->runAction(CallFunc::create([&] { order.push_back(0); }));
    step(1);
    EXPECT_EQ(order, std::vector<int>{0});
    step(29);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(ActionTiming, RemovingANodeWithCleanupCancelsItsCallBacks) {
    Node* n = Node::create();
    scene->addChild(n);
    bool called = false;
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    // The call-back is due on frame 6, so it is still pending when the node goes.
    step(3);
    n->removeFromParent(true);
    step(10);
    EXPECT_FALSE(called);
}
