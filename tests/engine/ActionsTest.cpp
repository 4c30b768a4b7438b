/*
 * Runs actions on nodes of a test scene and checks what the nodes look like after a given number
 * of frames. A test adds a node, hands it an action through runAction and then advances the scene
 * with step; 60 frames make one second, so 0.5 s is 30 steps. Nothing moves between steps, which
 * lets a test name the very frame of a call-back or an end. Interpolated values are mostly
 * compared with the small tolerance of EXPECT_FLOAT_EQ, while end values are often compared
 * exactly because an action has to land on them. Call-backs capture locals by reference, so they
 * may only run while their test is still in progress.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseBackOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/JumpBy.h"
#include "engine/JumpTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RefPtr.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"

using namespace engine;

namespace {

class Actions : public EngineTest {
protected:
    // The pointer returned is not an owning one. A test that reads the node after it has left the
    // scene must hold it in a RefPtr of its own.
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Steps until the node has no running action; returns the number of frames that took.
    int runToEnd(Node* n, int limit = 10000) {
        // The limit keeps an action that never ends from hanging the test: the loop then gives up
        // and returns the limit, which fails a comparison with the expected length. A node with
        // nothing running returns 0 without a step.
        int frames = 0;
        while (n->getNumberOfRunningActions() > 0 && frames < limit) step(), ++frames;
        return frames;
    }
};

// A call on a kept object: the object lives as long as the action, even when nothing else holds
// it, is called once in the step the call is reached, and a clone calls it again.
struct Counted : Ref {
    explicit Counted(bool* gone) : gone(gone) {}
    // Reports the destruction through a flag outside the object, since the object itself can no
    // longer be asked. The flag must therefore outlive it.
    ~Counted() override { *gone = true; }
    bool* gone;
    int calls = 0;
};

void countCall(Counted& c) {
    ++c.calls;
}

TEST_F(Actions, ACallOnAKeptObjectHoldsItUntilTheActionGoes) {
    bool gone = false;
    auto* kept = new Counted(&gone);
    RefPtr<CallFunc> call = CallFunc::createOn<Counted, countCall>(kept);
    // Gives up the reference that came with new. The raw pointer stays usable below only because
    // the call keeps the object alive.
    kept->release();  // from here on only the call holds it
    EXPECT_FALSE(gone);
    Node* n = addNode();
    // The delay of 0.05 s takes 3 frames. Both calls take no time, so they follow in the third
    // step, one after the other, and raise the count from 0 to 2 at once.
    n->runAction(Sequence::create({DelayTime::create(0.05f), call.get(), call->clone()}));
    step(2);
    EXPECT_EQ(kept->calls, 0);
    step();
    EXPECT_EQ(kept->calls, 2) << "the call and its clone, in the step that reaches them";
    step(3);
    EXPECT_EQ(kept->calls, 2);
    EXPECT_FALSE(gone) << "the call is still held here";
    call = nullptr;
    // Dropping the local reference is not enough if the node's actions still hold the call or its
    // clone, so those are removed too before the flag is checked.
    Director::instance().getActionManager().removeAllActionsFromTarget(n);
    step();
    EXPECT_TRUE(gone);
}

}  // namespace

// 0.3f is stored slightly above 0.3, so 60 times it is a little more than 18. A length that was
// simply rounded up would give 19 frames and a late call-back.
TEST_F(Actions, SequenceOfAScaleOfThreeTenthsAndACallBackCallsBackOnFrame18) {
    Node* n = addNode();
    // Stays -1 if the call-back never comes, a number no frame can have.
    int calledOn = -1;
    float scaleThen = 0;
    n->runAction(Sequence::create({ScaleTo::create(0.3f, 2.0f), CallFunc::create([&] {
                                       calledOn = static_cast<int>(frame());
                                       scaleThen = n->getScale();
                                   })}));
    step(9);
    EXPECT_FLOAT_EQ(n->getScale(), 1.5f);
    step(30);
    EXPECT_EQ(calledOn, 18);
    // The call-back shares the step in which the scale ends, and must already see the final 2.0,
    // not the value of the frame before.
    EXPECT_EQ(scaleThen, 2.0f);
}

TEST_F(Actions, ToActionsEndExactlyOnTheValueAskedFor) {
    // From 0.7 towards 0.1, start + (end - start) lands one bit off 0.1 in single precision.
    struct Case {
        const char* name;
        // A factory rather than a finished action, so that the table need not keep actions alive
        // until their turn comes.
        std::function<FiniteTimeAction*()> make;
        std::function<bool(const Node*)> atEnd;
    };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {0.1f, 3.3f});
         },
         [](const Node* n) { return n->getPosition() == Vec2(0.1f, 3.3f); }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {0.1f, 3.3f}, 40, 3);
         },
         [](const Node* n) { return n->getPosition() == Vec2(0.1f, 3.3f); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.1f, 3.3f); },
         [](const Node* n) { return n->getScaleX() == 0.1f && n->getScaleY() == 3.3f; }},
        {"RotateTo", [] { return RotateTo::create(0.5f, 0.1f); },
         [](const Node* n) { return n->getRotation() == 0.1f; }},
    };
    for (const auto& c : cases) {
        Node* n = addNode();
        // The start values differ from the targets on each axis, so an action that leaves a
        // property alone cannot pass.
        n->setPosition(0.7f, 1.1f);
        n->setScaleX(0.7f);
        n->setScaleY(1.1f);
        n->setRotation(0.7f);
        n->runAction(c.make());
        EXPECT_EQ(runToEnd(n), 30) << c.name;
        // The comparisons in atEnd use ==, without tolerance: a result one bit off the target
        // counts as a failure.
        EXPECT_TRUE(c.atEnd(n)) << c.name;
    }
}

TEST_F(Actions, JumpHopsOnTopOfTheStraightLine) {
    Node* n = addNode();
    n->setPosition(10, 20);
    // 60 frames, two hops of height 50: peaks at a quarter and three quarters, on the line halfway.
    n->runAction(JumpTo::create(1.0f, {70, 40}, 50, 2));
    // A quarter of the way the line is at (10 + 60/4, 20 + 20/4) = (25, 25), and the first hop is
    // at its full height of 50 above it.
    step(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), 25);
    EXPECT_FLOAT_EQ(n->getPositionY(), 25 + 50);
    step(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), 40);
    EXPECT_FLOAT_EQ(n->getPositionY(), 30);
    step(5);  // t = 7/12: a third into the second hop, 4 * 50 * 1/6 * 5/6 above the line
    // Two hops over 7/12 of the time make 7/6 hops, so the second is 1/6 done. The line is at
    // about 31.67 and the hop adds about 27.78, which gives about 59.44.
    EXPECT_FLOAT_EQ(n->getPositionY(), 20 + 20 * 7.0f / 12 + 50 * 4 * (1.0f / 6) * (5.0f / 6));
    step(25);
    EXPECT_EQ(n->getPosition(), Vec2(70, 40));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RotateToTakesTheShorterWayRound) {
    struct Case {
        float from, to, halfway;
    };
    const Case cases[] = {
        {350, 10, 360},     // through 0, clockwise
        {10, 350, 0},       // back through 0
        {0, 270, -45},      // a quarter turn anticlockwise beats three clockwise
        {0, 180, 90},       // half a turn goes clockwise
        {720, 90, 765},     // whole turns already made do not count
        {-100, 100, -180},  // 200 clockwise is longer than 160 the other way
    };
    for (const auto& c : cases) {
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.0f, c.to));
        step(30);
        // The turn is measured from the current angle and may leave the range 0 to 360. From 720
        // to 90 the shorter way is +90, so halfway stands at 765; from -100 to 100 it is -160, so
        // halfway stands at -180.
        EXPECT_FLOAT_EQ(n->getRotation(), c.halfway) << c.from << " -> " << c.to;
        step(30);
        // The last step stores the angle asked for, not the sum of start and turn: 350 to 10
        // passes through 360 but ends at 10 and not at 370.
        EXPECT_EQ(n->getRotation(), c.to) << c.from << " -> " << c.to;
    }
}

TEST_F(Actions, ScaleActionsActUniformlyOrPerAxis) {
    Node* a = addNode();
    Node* b = addNode();
    a->setScale(2);
    b->setScaleX(2);
    b->setScaleY(0.5f);
    // The factor multiplies the scale the node already has: 2 times 3 ends at 6, and half the time
    // gives 4, midway between 2 and 6.
    a->runAction(ScaleBy::create(0.5f, 3));
    // Each axis has its own factor: x goes from 2 to 4 and y from 0.5 to 2, so halfway they stand
    // at 3 and 1.25.
    b->runAction(ScaleBy::create(0.5f, 2, 4));
    step(15);
    EXPECT_FLOAT_EQ(a->getScaleX(), 4);
    EXPECT_FLOAT_EQ(a->getScaleY(), 4);
    EXPECT_FLOAT_EQ(b->getScaleX(), 3);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1.25f);
    step(15);
    EXPECT_EQ(a->getScaleX(), 6);
    EXPECT_EQ(a->getScaleY(), 6);
    EXPECT_EQ(b->getScaleX(), 4);
    EXPECT_EQ(b->getScaleY(), 2);
}

TEST_F(Actions, FadesRoundToTheNearestOpacityStep) {
    struct Case {
        const char* name;
        uint8_t from;
        std::function<FiniteTimeAction*()> make;
        // Pairs of frame and expected opacity. Frames count from the start of the action and must
        // ascend; the last one has to be the action's final frame, because afterwards no action
        // may be running.
        std::vector<std::pair<int, int>> opacityAtFrame;
    };
    const Case cases[] = {
        // 0.5 s = 30 frames; a third of the way is 85 steps, halfway is 127.5, rounded up.
        {"FadeTo 0", 255, [] { return FadeTo::create(0.5f, 0); }, {{10, 170}, {15, 128}, {30, 0}}},
        {"FadeTo 100", 200, [] { return FadeTo::create(1.0f, 100); }, {{6, 190}, {45, 125}, {60, 100}}},
        {"FadeIn", 0, [] { return FadeIn::create(0.5f); }, {{10, 85}, {20, 170}, {30, 255}}},
        {"FadeIn from half", 127, [] { return FadeIn::create(0.5f); }, {{15, 191}, {30, 255}}},
        {"FadeOut", 255, [] { return FadeOut::create(0.5f); }, {{10, 170}, {30, 0}}},
        {"FadeIn reversed", 255, [] { return FadeIn::create(0.5f)->reverse(); }, {{10, 170}, {30, 0}}},
        {"FadeOut reversed", 0, [] { return FadeOut::create(0.5f)->reverse(); }, {{10, 85}, {30, 255}}},
    };
    for (const auto& c : cases) {
        Node* n = addNode();
        n->setOpacity(c.from);
        n->runAction(c.make());
        int at = 0;
        for (const auto& [f, opacity] : c.opacityAtFrame) {
            // The table holds absolute frames, so only the distance from the previous entry is
            // stepped: {10, ...}, {15, ...}, {30, ...} steps 10, 5 and 15.
            step(f - at);
            at = f;
            EXPECT_EQ(n->getOpacity(), opacity) << c.name << " frame " << f;
        }
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(Actions, SpawnRunsItsActionsTogetherForAsLongAsTheLongest) {
    Node* n = addNode();
    std::vector<int> calls;
    n->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.5f, {30, 0}), RotateBy::create(1.0f, 90),
                        CallFunc::create([&] { calls.push_back(static_cast<int>(frame())); })}),
         CallFunc::create([&] { calls.push_back(static_cast<int>(frame())); })}));
    step(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), 15);
    // The turn lasts 60 frames and the move 30, so after 15 frames the turn has done a quarter of
    // its 90 degrees while the move is already halfway.
    EXPECT_FLOAT_EQ(n->getRotation(), 22.5f);
    step(15);
    EXPECT_EQ(n->getPositionX(), 30);
    step(15);
    EXPECT_EQ(n->getPositionX(), 30);
    EXPECT_FLOAT_EQ(n->getRotation(), 67.5f);
    step(15);
    EXPECT_EQ(n->getRotation(), 90);
    // The call inside the spawn comes in the first step, not after the move or the turn. The one
    // behind the spawn waits for the longer turn and comes in the step that ends it.
    EXPECT_EQ(calls, (std::vector<int>{1, 60}));
    // 0.7f is stored slightly below 0.7, so cutting off the fraction of 60 times it would give 41
    // frames instead of 42.
    EXPECT_EQ(Spawn::create({DelayTime::create(0.2f), DelayTime::create(0.7f)})->frames(), 42);
    EXPECT_EQ(Spawn::create({CallFunc::create([] {}), Show::create()})->frames(), 0);
}

TEST_F(Actions, RepeatIsTheSequenceOfItsRuns) {
    Node* n = addNode();
    std::vector<int> calls;
    auto record = [&] { calls.push_back(static_cast<int>(frame())); };
    // Each run of 6 frames: a call-back, then a move; the call-back of a run comes in the step
    // where the run before it ends.
    n->runAction(Sequence::create(
        {Repeat::create(Sequence::create({CallFunc::create(record), MoveBy::create(0.1f, {10, 0})}), 3),
         CallFunc::create(record)}));
    step(9);
    // Nine frames are one and a half runs. Each run moves on from where the one before it ended,
    // so x is 10 + 5.
    EXPECT_FLOAT_EQ(n->getPositionX(), 15);
    EXPECT_EQ(runToEnd(n), 9);
    // The runs end on frames 6, 12 and 18. The first two ends start the next run's call-back, the
    // third lets the sequence go on to its last one.
    EXPECT_EQ(calls, (std::vector<int>{1, 6, 12, 18}));
    EXPECT_EQ(n->getPositionX(), 30);

    struct Case {
        unsigned times;
        int frames;
        float endX;
    };
    // Zero repeats move nothing, yet the action still counts as running until a step has finished
    // it, hence the one frame.
    for (const Case c : {Case{1, 6, 10}, Case{4, 24, 40}, Case{0, 1, 0}}) {
        Node* m = addNode();
        m->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), c.times));
        EXPECT_EQ(runToEnd(m), c.frames) << c.times;
        EXPECT_EQ(m->getPositionX(), c.endX) << c.times;
    }
    int instantCalls = 0;
    Node* m = addNode();
    m->runAction(Repeat::create(CallFunc::create([&] { ++instantCalls; }), 5));
    step();
    // Runs without length do not wait for a frame each: all five happen in a single step.
    EXPECT_EQ(instantCalls, 5);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
}

TEST_F(Actions, RepeatForeverKeepsGoingWithoutLosingAFrame) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(MoveBy::create(0.5f, {30, 0})));
    step(30);
    EXPECT_EQ(n->getPositionX(), 30);
    step(1);
    // The move covers 1 per frame, so frame 31 must already show the first frame of the second
    // round. A step lost at the turn of the round would leave x at 30.
    EXPECT_FLOAT_EQ(n->getPositionX(), 31);
    step(600 - 31);
    // Twenty rounds of 30 frames, compared exactly, so neither a lost frame nor a rounding error
    // may build up over the rounds.
    EXPECT_EQ(n->getPositionX(), 600);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    std::vector<int> calls;
    Node* m = addNode();
    Action* loop = m->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(static_cast<int>(frame())); })})));
    step(30);
    // The first loop has used up frames 1 to 600 and the count goes on, so a delay of 6 frames
    // makes the calls fall on 606, 612 and so on.
    EXPECT_EQ(calls, (std::vector<int>{606, 612, 618, 624, 630}));
    m->stopAction(loop);
    step(30);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(Actions, ReverseReturnsTheNodeToWhereItStarted) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Case cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {37.5f, -12.25f});
         }},
        {"JumpBy",
         [] {
             return JumpBy::create(0.5f, {40, 10}, 30, 3);
         }},
        {"RotateBy", [] { return RotateBy::create(0.4f, 275); }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 3, 0.5f); }},
        {"Sequence",
         [] {
             return Sequence::create({MoveBy::create(0.2f, {10, 5}), RotateBy::create(0.1f, -45),
                                      ScaleBy::create(0.2f, 2), MoveBy::create(0.1f, {-3, 8})});
         }},
        {"Spawn",
         [] {
             return Spawn::create({MoveBy::create(0.5f, {20, 0}), ScaleBy::create(0.25f, 4)});
         }},
        {"Repeat",
         [] {
             return Repeat::create(
                 Sequence::create({MoveBy::create(0.1f, {7, 0}), RotateBy::create(0.1f, 30)}), 3);
         }},
        {"EaseBackOut",
         [] {
             return EaseBackOut::create(MoveBy::create(0.5f, {50, 50}));
         }},
    };
    for (const auto& c : cases) {
        // The starting state is not the default one, so a reverse that merely reset the node to
        // zero and to scale 1 would fail.
        Node* n = addNode();
        n->setPosition(5, 7);
        n->setScaleX(1.5f);
        n->setScaleY(2);
        n->setRotation(30);
        FiniteTimeAction* forward = c.make();
        // Read before the run, because the reverse must take just as long: the first step call
        // covers the forward half and runToEnd measures the other.
        const int length = forward->frames();
        n->runAction(Sequence::create({forward, static_cast<FiniteTimeAction*>(forward->reverse())}));
        step(length);
        // Without this check an action that did nothing in either direction would pass as
        // perfectly reversed.
        const bool moved = n->getPosition() != Vec2(5, 7) || n->getScaleX() != 1.5f || n->getRotation() != 30;
        EXPECT_TRUE(moved) << c.name;
        EXPECT_EQ(runToEnd(n), length) << c.name;
        EXPECT_FLOAT_EQ(n->getPositionX(), 5) << c.name;
        EXPECT_FLOAT_EQ(n->getPositionY(), 7) << c.name;
        EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f) << c.name;
        EXPECT_FLOAT_EQ(n->getScaleY(), 2) << c.name;
        EXPECT_FLOAT_EQ(n->getRotation(), 30) << c.name;
    }
}

TEST_F(Actions, ReversedSpawnPlaysItsShortActionAtTheEnd) {
    Node* n = addNode();
    FiniteTimeAction* forward = Spawn::create({MoveBy::create(1.0f, {60, 0}), RotateBy::create(0.5f, 90)});
    n->runAction(forward->reverse());
    // Reversing mirrors the time as well: forwards the turn fills frames 1 to 30 of 60, backwards
    // it has to wait 30 frames and fill the last 30. At frame 15 only the move has begun.
    step(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), -15);
    EXPECT_EQ(n->getRotation(), 0);
    step(30);
    // Frame 45 is 15 frames into the turn of 30, so half of the -90 degrees is done.
    EXPECT_FLOAT_EQ(n->getRotation(), -45);
    step(15);
    EXPECT_EQ(n->getRotation(), -90);
    EXPECT_EQ(n->getPositionX(), -60);
}

TEST_F(Actions, InstantActionsActInTheStepTheyAreReached) {
    // Holds the node past its removal from the scene, since the checks after RemoveSelf still read
    // it.
    RefPtr<Node> n = addNode();
    bool afterRemoval = false;
    n->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(),
                                   Place::create({4, 5}), DelayTime::create(0.1f), RemoveSelf::create(),
                                   CallFunc::create([&] { afterRemoval = true; })}));
    // Ten seconds are far longer than the test, so this turn can only be gone at the end if the
    // removal cancelled it.
    n->runAction(RotateBy::create(10.0f, 600));
    step();
    EXPECT_FALSE(n->isVisible());
    // Five frames so far, and the delay takes 6. Hide needed no frame of its own, so the sixth
    // step ends the delay and both shows and places the node.
    step(4);
    EXPECT_FALSE(n->isVisible());
    step();
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(4, 5));
    step(6);
    // Removed with clean-up: out of the scene, the rest of the sequence and the turn cancelled.
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(afterRemoval);

    Node* shown = addNode();
    // Show and Hide are each other's reverse, so the reversed Show hides a node that was visible.
    shown->runAction(Show::create()->reverse());
    step();
    EXPECT_FALSE(shown->isVisible());
    shown->runAction(Hide::create()->reverse());
    step();
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(Actions, RemoveSelfFreesANodeThatNothingElseHolds) {
    // Run under the address sanitizer: the step that removes the node must not touch it afterwards.
    Node* n = addNode();
    n->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create()}));
    // Falls due in the same third step as the removal, so the manager has another action of the
    // node in hand while the node goes away.
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([] {})}));
    step(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Asked of the manager rather than of the node, because the pointer must not be used once the
    // scene has let the node go.
    EXPECT_EQ(Director::instance().getActionManager().runningActions(), 0u);
}
