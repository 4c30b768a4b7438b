// A headless clock may jump over frames in which nothing but interpolation happens. The same
// world is run once stepping every frame and once jumping; every call-back, event and timer must
// come on the same frame and see the same state, and the world must end in the same state, to the
// bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseBackOut.h"
#include "engine/FadeTo.h"
#include "engine/JumpTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"

using namespace engine;

namespace {

const char* kFigure = R"(<skeleton>
  <bone name="body" x="0" y="40" z="10"/>
  <bone name="arm" parent="body" x="10" rotation="90" z="5"/>
  <animation name="SWING" frames="10">
    <track bone="arm"><key frame="0"/><key frame="10" x="7" rotation="45"/></track>
  </animation>
  <animation name="WAVE" frames="8" loop="1">
    <track bone="arm"><key frame="0"/><key frame="8" y="3"/></track>
  </animation>
</skeleton>)";

// Exact bits of a float, so that a difference in the last place shows.
std::string bits(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

std::string stateOf(const Node* n) {
    return bits(n->getPositionX()) + "," + bits(n->getPositionY()) + " r" + bits(n->getRotation()) + " s" +
           bits(n->getScaleX()) + "/" + bits(n->getScaleY()) + " o" + std::to_string(n->getOpacity()) +
           (n->isVisible() ? "" : " hidden");
}

class FrameJumpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(ArmatureDataManager::instance().addSkeleton("JUMP_FIGURE", kFigure));
    }
    void TearDown() override {
        ArmatureDataManager::instance().clear();
        EngineTest::TearDown();
    }

    // What happened, frame by frame, with the state each call-back saw.
    std::vector<std::string> trace;
    std::vector<Node*> nodes;

    void note(const std::string& what) {
        std::string line = std::to_string(frame()) + " " + what;
        for (const Node* n : nodes) {
            line += " | " + stateOf(n);
            // A figure's pose shows how far its run has come.
            if (const auto* a = dynamic_cast<const Armature*>(n))
                line += " arm " + stateOf(a->getBone("arm"));
        }
        trace.push_back(line);
    }
    Node* node(Vec2 at) {
        Node* n = Node::create();
        n->setPosition(at);
        scene->addChild(n);
        nodes.push_back(n);
        return n;
    }
    CallFunc* call(const std::string& what) {
        return CallFunc::create([this, what] { note(what); });
    }
    // startEvents false: the figure's listener hears only the ends of runs, as the battle's do.
    Armature* figure(float speed, const std::string& animation, int tween, bool startEvents = true) {
        Armature* a = Armature::create("JUMP_FIGURE");
        scene->addChild(a);
        nodes.push_back(a);
        a->getAnimation()->setSpeedScale(speed);
        const std::string name = "figure" + std::to_string(nodes.size());
        a->getAnimation()->setMovementEventCallFunc(
            [this, name](Armature* self, MovementEventType type, const std::string& movement) {
                note(name + " event " + std::to_string(static_cast<int>(type)) + " " + movement + " arm " +
                     stateOf(self->getBone("arm")));
                // A complete run starts the other animation, as figures do between attacks.
                if (type == MovementEventType::Complete) self->getAnimation()->play("WAVE", 11, 1);
            },
            startEvents);
        a->getAnimation()->play(animation, tween, 0);
        return a;
    }

    // The world: moves of every kind in sequences, spawns, repeats and easings, figures at whole
    // and broken speeds, timers and a call on a later frame.
    void build() {
        Node* a = node({10, 20});
        a->runAction(
            Sequence::create({MoveTo::create(0.5f, {310.3f, 77.7f}), call("a moved"),
                              MoveBy::create(0.3f, {-13.1f, 5.5f}), JumpTo::create(0.7f, {40, 40}, 33.3f, 2),
                              call("a landed"), RotateBy::create(0.45f, 270), call("a turned")}));
        Node* b = node({-5, 9});
        b->runAction(
            Sequence::create({Spawn::create({ScaleTo::create(0.9f, 1.7f, 0.3f), FadeTo::create(0.4f, 31),
                                             RotateTo::create(1.1f, -140)}),
                              call("b spawned"), DelayTime::create(0.37f), call("b waited")}));
        Node* c = node({0, 0});
        c->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.2f, {3.3f, -1.1f}), DelayTime::create(0.15f)})));
        Node* d = node({1, 1});
        d->runAction(
            Repeat::create(Sequence::create({MoveBy::create(0.25f, {7.7f, 0.1f}), call("d run")}), 3));
        Node* e = node({100, 100});
        e->runAction(Sequence::create({EaseBackOut::create(MoveTo::create(0.6f, {0, 50})), call("e eased")}));
        figure(1, "SWING", 23);
        figure(2, "SWING", 40);
        figure(3, "SWING", 20, false);
        figure(0.1f, "SWING", 3, false);
        figure(1, "WAVE", 17, false);
        figure(0.75f, "WAVE", 9);
        scene->schedule([this](float) { note("timer"); }, 0.4f, 5, 0.2f, "timer");
        scene->scheduleOnce([this](float) { note("once"); }, 1.3f, "once");
    }

    std::vector<std::string> run(bool jump, uint64_t frames, uint64_t* visited) {
        trace.clear();
        nodes.clear();
        Director& director = Director::instance();
        director.reset();
        scene = Scene::create();
        director.runWithScene(scene);
        build();
        director.setFrameJumping(jump);
        const uint64_t start = frame(), visitedBefore = director.getVisitedFrames();
        while (frame() - start < frames) director.advance(frames - (frame() - start));
        note("end");
        *visited = director.getVisitedFrames() - visitedBefore;
        return trace;
    }
};

TEST_F(FrameJumpTest, JumpingMeetsEveryEventOnItsFrameAndEndsInTheSteppedState) {
    uint64_t steppedFrames = 0, jumpedFrames = 0;
    const std::vector<std::string> stepped = run(false, 200, &steppedFrames);
    const std::vector<std::string> jumped = run(true, 200, &jumpedFrames);
    EXPECT_EQ(steppedFrames, 200u);
    ASSERT_EQ(jumped.size(), stepped.size());
    for (std::size_t i = 0; i < stepped.size(); ++i) EXPECT_EQ(jumped[i], stepped[i]) << "line " << i;
    EXPECT_GT(stepped.size(), 20u) << "the world's events are in the trace";
    EXPECT_LT(jumpedFrames, steppedFrames * 3 / 4) << "quiet frames were jumped over";
}

TEST_F(FrameJumpTest, AStopAtAnyFrameFindsTheSteppedState) {
    // Jumps are cut short by the frames asked for: every end frame gives the stepped world.
    for (uint64_t frames : {1u, 2u, 13u, 30u, 31u, 57u, 99u}) {
        uint64_t visited = 0;
        const std::vector<std::string> stepped = run(false, frames, &visited);
        const std::vector<std::string> jumped = run(true, frames, &visited);
        EXPECT_EQ(jumped, stepped) << frames << " frames";
    }
}

TEST_F(FrameJumpTest, ARunThatNobodyHearsBeginNeedsNoFrameForItsStart) {
    struct Case {
        bool startEvents;
        uint64_t firstJump;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{true, 1, {"1 event 0", "30 event 1"}}, Case{false, 30, {"30 event 1"}}}) {
        Director& director = Director::instance();
        director.reset();
        scene = Scene::create();
        director.runWithScene(scene);
        Armature* a = Armature::create("JUMP_FIGURE");
        scene->addChild(a);
        std::vector<std::string> events;
        a->getAnimation()->setMovementEventCallFunc(
            [this, &events](Armature*, MovementEventType type, const std::string&) {
                events.push_back(std::to_string(frame()) + " event " +
                                 std::to_string(static_cast<int>(type)));
            },
            c.startEvents);
        a->getAnimation()->play("SWING", 30, 0);
        director.setFrameJumping(true);
        EXPECT_EQ(director.advance(1000), c.firstJump) << c.startEvents;
        while (frame() < 40) director.advance(40 - frame());
        EXPECT_EQ(events, c.events) << c.startEvents;
        EXPECT_TRUE(a->getAnimation()->isComplete());
    }
}

TEST_F(FrameJumpTest, NothingIsJumpedWhileSomethingDrawsOrWorkIsQueued) {
    Director& director = Director::instance();
    Node* n = node({0, 0});
    n->runAction(MoveBy::create(2.0f, {120, 0}));
    director.setFrameJumping(true);
    int drawn = 0;
    director.setDrawHook([&drawn](Scene&) { ++drawn; });
    EXPECT_EQ(director.advance(50), 1u);
    EXPECT_EQ(drawn, 1);
    director.setDrawHook(nullptr);
    director.getMainThreadQueue().post([] {});
    EXPECT_EQ(director.advance(50), 1u) << "queued work runs on the next frame";
    EXPECT_EQ(director.advance(50), 50u) << "then the move is quiet up to the limit";
    const uint64_t atLimit = director.advance(1000);
    EXPECT_EQ(frame(), 120u) << "the move's last step is taken on its own frame";
    EXPECT_EQ(atLimit, 120u - 52u);
    EXPECT_EQ(n->getPositionX(), 120.0f);
}

}  // namespace
