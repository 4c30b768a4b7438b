#include <algorithm>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/CallFunc.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackInOut.h"
#include "engine/EaseBackOut.h"
#include "engine/EaseBounceOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

using namespace engine;

using Easing = EngineTest;

namespace {

struct Sample {
    int frame;
    float x;
};

}  // namespace

// Each easing drives a one-second move of 100 points; the expected points are the Penner curves
// (overshoot 1.70158, 1.70158 x 1.525 for back-in-out) at those frames.
TEST_F(Easing, CurvesShapeAOneSecondMoveAndEndExactlyOnIt) {
    struct Case {
        const char* name;
        std::function<ActionEase*(FiniteTimeAction*)> wrap;
        std::vector<Sample> samples;
        float lowest, highest;  // over every frame of the run
    };
    const Case cases[] = {
        {"back-in",
         [](FiniteTimeAction* a) { return EaseBackIn::create(a); },
         {{6, -1.4314f}, {15, -6.4137f}, {30, -8.7698f}, {45, 18.2590f}},
         -9.9986f,
         100},
        {"back-out",
         [](FiniteTimeAction* a) { return EaseBackOut::create(a); },
         {{6, 40.8828f}, {30, 108.7698f}, {45, 106.4137f}, {57, 100.3916f}},
         0,
         109.9986f},
        {"back-in-out",
         [](FiniteTimeAction* a) { return EaseBackInOut::create(a); },
         {{15, -9.9682f}, {30, 50}, {45, 109.9682f}, {54, 103.7519f}},
         -9.9882f,
         109.9882f},
        {"bounce-out",
         [](FiniteTimeAction* a) { return EaseBounceOut::create(a); },
         {{6, 7.5625f}, {22, 99.1736f}, {30, 76.5625f}, {45, 97.2656f}, {55, 99.5227f}},
         0,
         100},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        ActionEase* eased = c.wrap(MoveBy::create(1.0f, {100, 0}));
        ASSERT_NE(eased, nullptr) << c.name;
        EXPECT_EQ(eased->frames(), 60) << c.name;
        EXPECT_EQ(eased->ease(0), 0.0f) << c.name;
        EXPECT_EQ(eased->ease(1), 1.0f) << c.name;
        int calledOn = -1;
        const uint64_t start = frame();
        n->runAction(Sequence::create(
            {eased, CallFunc::create([&] { calledOn = static_cast<int>(frame() - start); })}));
        float lowest = 0, highest = 0;
        std::size_t next = 0;
        for (int f = 1; f <= 60; ++f) {
            step();
            lowest = std::min(lowest, n->getPositionX());
            highest = std::max(highest, n->getPositionX());
            if (next < c.samples.size() && c.samples[next].frame == f) {
                EXPECT_NEAR(n->getPositionX(), c.samples[next].x, 1e-3) << c.name << " frame " << f;
                ++next;
            }
        }
        EXPECT_EQ(n->getPositionX(), 100) << c.name;
        EXPECT_EQ(calledOn, 60) << c.name;
        EXPECT_NEAR(lowest, c.lowest, 1e-3) << c.name;
        EXPECT_NEAR(highest, c.highest, 1e-3) << c.name;
    }
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
}

TEST_F(Easing, BackOutOvershootsAScaleAndSettlesExactlyOnIt) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(1);
    n->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 2)));
    step(15);
    EXPECT_NEAR(n->getScale(), 2.087698f, 1e-5);
    step(14);
    EXPECT_GT(n->getScale(), 2);
    step();
    EXPECT_EQ(n->getScaleX(), 2.0f);
    EXPECT_EQ(n->getScaleY(), 2.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Easing, EasedSequenceDipsInItsFirstMoveOvershootsInItsLastAndCallsBackOnlyAtTheEnd) {
    Node* out = Node::create();
    Node* in = Node::create();
    scene->addChild(out);
    scene->addChild(in);
    std::vector<int> outCalls, inCalls;
    auto twoMoves = [](std::vector<int>& calls, uint64_t start) {
        return Sequence::create(
            {MoveTo::create(0.5f, {50, 0}), MoveTo::create(0.5f, {100, 0}), CallFunc::create([&calls, start] {
                 calls.push_back(static_cast<int>(Director::instance().getFrameCount() - start));
             })});
    };
    out->runAction(EaseBackOut::create(twoMoves(outCalls, frame())));
    in->runAction(EaseBackIn::create(twoMoves(inCalls, frame())));
    step(30);
    EXPECT_NEAR(out->getPositionX(), 108.7698f, 1e-3);
    EXPECT_NEAR(in->getPositionX(), -8.7698f, 1e-3);
    EXPECT_TRUE(outCalls.empty());
    step(30);
    EXPECT_EQ(out->getPositionX(), 100);
    EXPECT_EQ(in->getPositionX(), 100);
    EXPECT_EQ(outCalls, std::vector<int>{60});
    EXPECT_EQ(inCalls, std::vector<int>{60});
}

TEST_F(Easing, OvershootingFadeStaysWithinFullOpacity) {
    Node* up = Node::create();
    Node* down = Node::create();
    scene->addChild(up);
    scene->addChild(down);
    up->setOpacity(0);
    up->runAction(EaseBackOut::create(FadeTo::create(1.0f, 255)));
    down->runAction(EaseBackIn::create(FadeTo::create(1.0f, 0)));
    // back-out is 106.4 % at frame 45; back-in is -8.8 % at frame 30, which would be 277 for the fade down.
    step(30);
    EXPECT_EQ(down->getOpacity(), 255);
    step(15);
    EXPECT_EQ(up->getOpacity(), 255);
    step(15);
    EXPECT_EQ(up->getOpacity(), 255);
    EXPECT_EQ(down->getOpacity(), 0);
}

TEST_F(Easing, ReverseRetracesTheEasedPathBackwardsInTime) {
    struct Case {
        const char* name;
        std::function<ActionEase*(FiniteTimeAction*)> wrap;
    };
    const Case cases[] = {
        {"back-in", [](FiniteTimeAction* a) { return EaseBackIn::create(a); }},
        {"back-out", [](FiniteTimeAction* a) { return EaseBackOut::create(a); }},
        {"back-in-out", [](FiniteTimeAction* a) { return EaseBackInOut::create(a); }},
        {"bounce-out", [](FiniteTimeAction* a) { return EaseBounceOut::create(a); }},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        scene->addChild(n);
        ActionEase* forward = c.wrap(MoveBy::create(1.0f, {100, 0}));
        n->runAction(Sequence::create({forward, forward->reverse()}));
        std::vector<float> path;
        for (int f = 1; f <= 120; ++f) {
            step();
            path.push_back(n->getPositionX());
        }
        // Frame 60 + k of the way back stands where frame 60 - k of the way out stood.
        for (int k : {6, 15, 30, 45, 54})
            EXPECT_NEAR(path[60 + k - 1], path[60 - k - 1], 1e-3) << c.name << " k " << k;
        EXPECT_EQ(path.back(), 0) << c.name;
    }
}
