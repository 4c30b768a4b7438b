/*
 * Checks how a unit's view plays its animations: which name and run length each role gets, when
 * animBusy rises and falls, and when a stored completion call-back runs. The fixture puts one
 * dressed soldier into the running scene and gives it a Listener as receiver. Time moves only
 * through step(), so run lengths are exact frame counts. A play call raises animBusy at once, and
 * the end of the run drops it and runs the call-back, which may start another animation or remove
 * the view.
 */
#include <functional>
#include <string>
#include <vector>

#include "UnitViewFixture.h"
#include "definitions/MetaSquadSpeedEnum.h"

namespace {

// A receiver of completion call-backs that records what it heard and may act on it.
class Listener : public engine::Ref {
public:
    // The call is recorded before the handler runs, so a handler can tell from nodes.size() which
    // call it is in. Nothing touches the view after the handler, which may have removed it.
    void onDone(engine::Node* node, void* data) {
        nodes.push_back(node);
        datas.push_back(data);
        if (then) then(static_cast<UnitView*>(node));
    }
    std::vector<engine::Node*> nodes;
    std::vector<void*> datas;
    std::function<void(UnitView*)> then;
};

const SEL_CallFuncND kOnDone = callfuncND_selector(&Listener::onDone);

}  // namespace

class Animation : public UnitViewTest {
protected:
    void SetUp() override {
        UnitViewTest::SetUp();
        soldier = unitOf(1, 41, 0, 0, 0);  // one-handed on foot: set 26
        view = viewOf(soldier.get());
        ASSERT_TRUE(view->GetValidArm());
        listener = engine::adopt(new Listener());
    }
    engine::ArmatureAnimation& animation() { return *view->GetValidArm()->getAnimation(); }
    // Frames until animBusy drops, at most limit.
    int framesUntilIdle(int limit = 200) {
        // Steps before it looks, so the result is the number of frames played, counted from 1. The
        // -1 for a view still busy at the limit equals no expected length.
        for (int n = 1; n <= limit; ++n) {
            step();
            if (view->animBusy == 0) return n;
        }
        return -1;
    }

    engine::RefPtr<KV_MetaUnit> soldier;
    // A plain pointer: the scene holds the view, so it is valid only while the view stays in the
    // scene.
    UnitView* view = nullptr;
    engine::RefPtr<Listener> listener;
    // Only its address matters: it is handed over as call-back data and compared when it comes
    // back.
    int token = 0;
};

TEST_F(Animation, EachRolePlaysItsNameWithItsTweenHalvedAtDoubleSpeed) {
    struct Case {
        const char* what;
        std::function<void(UnitView*, Listener*)> play;
        int speed;  // the squad speed id
        std::string name;
        int normal, fast;
        bool loops;
    };
    using V = UnitView;
    using L = Listener;
    // The last three values are the run length at normal speed, the length at double speed and
    // whether the animation loops. Halving drops the remainder: 45 frames become 22 and 51 become
    // 25.
    const Case cases[] = {
        {"idle loops as its data says", [](V* v, L*) { v->SetIdle(); }, 0, "S26_IDLE", 60, 30, true},
        {"idle walk always loops", [](V* v, L*) { v->SetIdleWalk(); }, 0, "S26_WALK", 60, 30, true},
        {"move, slow squad", [](V* v, L*) { v->SetMove(); }, 1, "S26_WALK", 60, 30, false},
        {"move, fast squad", [](V* v, L*) { v->SetMove(); }, 2, "S26_RUN", 60, 30, false},
        {"move, holding squad", [](V* v, L*) { v->SetMove(); }, 0, "S26_RUN", 60, 30, false},
        {"charge", [](V* v, L*) { v->SetChargeUpIdle(); }, 0, "S26_CHARGE", 60, 30, false},
        {"charge walking", [](V* v, L*) { v->SetChargeUpWalk(); }, 0, "S26_CHARGE_WALK", 60, 30, false},
        {"reload", [](V* v, L* l) { v->SetReloadIdle(50, l, kOnDone, nullptr); }, 0, "S26_RELOAD", 50, 25,
         false},
        {"reload walking", [](V* v, L* l) { v->SetReloadWalk(45, l, kOnDone, nullptr); }, 0,
         "S26_RELOAD_WALK", 45, 22, false},
        {"dash attack, slow squad", [](V* v, L* l) { v->SetDashAttack(40, l, kOnDone, nullptr); }, 1,
         "S26_ATTACK_WALK", 40, 20, false},
        {"dash attack, fast squad", [](V* v, L* l) { v->SetDashAttack(40, l, kOnDone, nullptr); }, 2,
         "S26_ATTACK_DASH", 40, 20, false},
        {"die", [](V* v, L* l) { v->SetDie(51, l, kOnDone, nullptr); }, 0, "S26_DIE", 51, 25, false},
        {"skeleton raise", [](V* v, L*) { v->SetSkeletonRaise(); }, 0, "ANIM_1HAND_SINGLE_MAN_RAISE", 60, 30,
         false},
        {"skeleton warrior raise", [](V* v, L*) { v->SetSkeletonWarriorRaise(); }, 0,
         "ANIM_1HAND_SINGLE_MAN_RAISE", 60, 30, false},
        {"larva", [](V* v, L*) { v->SetLarva(); }, 0, "ANIM_LARVA", 60, 30, false},
    };
    // All cases share one view, so each play call also has to replace what the case before it
    // left. Speed switch and squad speed are set before the call, as the view picks name and
    // length while starting.
    for (const Case& c : cases) {
        for (bool fast : {false, true}) {
            fastSpeed = fast;
            soldier->speed = MetaSquadSpeedEnum::GetFromId(c.speed);
            c.play(view, listener.get());
            const std::string what = std::string(c.what) + (fast ? ", double speed" : "");
            EXPECT_EQ(view->animBusy, 1u) << what;
            EXPECT_EQ(animation().getCurrentMovementID(), c.name) << what;
            EXPECT_EQ(animation().getRunFrames(), fast ? c.fast : c.normal) << what;
            EXPECT_EQ(animation().isLooping(), c.loops) << what;
            // A looping animation frees the view after its first run too, so the same count holds
            // for looping and single runs.
            EXPECT_EQ(framesUntilIdle(), fast ? c.fast : c.normal) << what;
        }
    }
}

TEST_F(Animation, AnAttackPicksOneOfTheSetsAttackNames) {
    for (int i = 0; i < 40; ++i) {
        // No frame is stepped between the attacks, so each call replaces an attack that is still
        // running.
        view->SetAttack(30, listener.get(), kOnDone, nullptr);
        const std::string played = animation().getCurrentMovementID();
        EXPECT_TRUE(played == "S26_ATTACK1" || played == "S26_ATTACK2") << played;
        EXPECT_EQ(animation().getRunFrames(), 30);
    }
    // Every name of the list is drawn in time, and an empty list gives no animation.
    const std::vector<std::string> names = {"A", "B", "C"};
    std::vector<int> seen(3);
    // The names are single letters, so the first character less 'A' gives the index 0 to 2. Of 300
    // draws about 100 fall on each name; asking for more than 50 leaves ample room for chance.
    for (int i = 0; i < 300; ++i) ++seen[UnitView::PickRandomInVector(names)[0] - 'A'];
    for (int count : seen) EXPECT_GT(count, 50);
    EXPECT_EQ(UnitView::PickRandomInVector({"only"}), "only");
    // The "-" stands for no animation; SetAnim plays nothing when it is given that name.
    EXPECT_EQ(UnitView::PickRandomInVector({}), "-");
}

TEST_F(Animation, TheCallBackRunsOnceAtTheEndWithTheViewAndItsData) {
    view->SetAttack(20, listener.get(), kOnDone, &token);
    EXPECT_EQ(view->callbackTarget.get(), listener.get());
    EXPECT_EQ(view->callbackData, &token);
    // One frame short of the 20 asked for: the view must still be busy and the receiver silent.
    // The next frame ends the run.
    step(19);
    EXPECT_EQ(view->animBusy, 1u);
    EXPECT_TRUE(listener->nodes.empty());
    step();
    ASSERT_EQ(listener->nodes.size(), 1u);
    EXPECT_EQ(listener->nodes[0], view);
    EXPECT_EQ(listener->datas[0], &token);
    EXPECT_EQ(view->animBusy, 0u);
    EXPECT_FALSE(view->callbackTarget);
    EXPECT_EQ(view->callbackFunc, nullptr);
    EXPECT_EQ(view->callbackData, nullptr);
    // A looping idle afterwards ends runs without a call-back to run.
    view->SetIdle();
    // Covers two full idle runs of 60 frames and a part of the third. Each end must find the
    // call-back fields empty, so the count stays at one.
    step(130);
    EXPECT_EQ(listener->nodes.size(), 1u);
    EXPECT_EQ(view->animBusy, 0u);
}

TEST_F(Animation, AStoredCallBackWaitsForTheNextRunToEndWhicheverAnimationItBelongsTo) {
    view->SetAttack(50, listener.get(), kOnDone, &token);
    step(5);
    view->SetIdle();  // no call-back of its own: the stored one stays
    EXPECT_EQ(view->callbackTarget.get(), listener.get());
    // The attack would have ended 45 frames from here. The silence over 59 frames shows that its
    // call-back now hangs on the idle's run of 60.
    step(59);
    EXPECT_TRUE(listener->nodes.empty());
    step();
    EXPECT_EQ(listener->nodes.size(), 1u);
    EXPECT_EQ(view->animBusy, 0u) << "one run of a looping animation frees the turn loop";
    EXPECT_TRUE(animation().isPlaying());
}

TEST_F(Animation, ACallBackMayStartTheNextAnimationWithItsOwnCallBack) {
    int second = 0;
    listener->then = [&](UnitView* v) {
        // Limited to the first call, as the second animation reports to the same listener and
        // would otherwise start a new one at each end.
        if (listener->nodes.size() == 1) v->SetDie(10, listener.get(), kOnDone, &second);
    };
    view->SetAttack(10, listener.get(), kOnDone, &token);
    step(10);
    ASSERT_EQ(listener->nodes.size(), 1u);
    // The new animation's state has to survive the return from the call-back. The view must
    // therefore drop animBusy and empty its call-back fields before it calls, not after.
    EXPECT_EQ(view->animBusy, 1u);
    EXPECT_EQ(view->callbackData, &second);
    EXPECT_EQ(animation().getCurrentMovementID(), "S26_DIE");
    step(10);
    ASSERT_EQ(listener->nodes.size(), 2u);
    EXPECT_EQ(listener->datas[1], &second);
    EXPECT_EQ(view->animBusy, 0u);
}

TEST_F(Animation, ACallBackMayRemoveTheViewItCameFrom) {
    // Held here so that the figure can still be examined after its view is gone.
    engine::RefPtr<engine::Armature> figure = view->GetValidArm();
    listener->then = [](UnitView* v) {
        v->UnitView_RemoveArmature();
        v->removeFromParent(true);  // the scene held the last reference
    };
    view->SetDie(10, listener.get(), kOnDone, nullptr);
    // The call-back below removes the view, which would leave this pointer dangling.
    view = nullptr;
    step(10);
    EXPECT_EQ(listener->nodes.size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(figure->getParent(), nullptr);
    step(3);
    EXPECT_EQ(figure->referenceCount(), 1u) << "nothing but this test holds the figure";
}

TEST_F(Animation, TheReceiverIsHeldUntilItsCallBackRan) {
    // Stays usable after the owner lets go because the view holds a reference until the call-back
    // has run.
    Listener* raw = listener.get();
    view->SetReloadIdle(10, raw, kOnDone, nullptr);
    listener = nullptr;  // its owner lets go
    EXPECT_EQ(view->callbackTarget->referenceCount(), 1u);
    // Counted in a local, since the listener may be gone once its call-back ran and its own record
    // can no longer be read.
    int heard = 0;
    raw->then = [&](UnitView*) { ++heard; };
    step(10);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(view->callbackTarget);
}

TEST_F(Animation, WhatCannotPlayLeavesTheTurnLoopFreeAndRunsTheCallBackNextFrame) {
    struct Case {
        const char* what;
        std::function<void(UnitView*, Listener*, void*)> play;
    };
    const Case cases[] = {
        {"no animation name", [](UnitView* v, Listener* l, void* d) { v->SetAnim("-", 30, true); }},
        {"a set whose die is missing",
         [](UnitView* v, Listener* l, void* d) {
             v->unit->animSet = ModelAnimEnum::MODELANI[0];  // every name "-"
             v->SetDie(30, l, kOnDone, d);
         }},
        {"an empty attack list",
         [](UnitView* v, Listener* l, void* d) {
             v->unit->animSet = ModelAnimEnum::MODELANI[0];
             v->SetAttack(30, l, kOnDone, d);
         }},
        {"no figure",
         [](UnitView* v, Listener* l, void* d) {
             v->UnitView_RemoveArmature();
             v->SetReloadWalk(30, l, kOnDone, d);
         }},
    };
    for (const Case& c : cases) {
        // Soldier, view and listener are made anew for each case, since the cases take away the
        // animation set or the figure.
        soldier = unitOf(1, 41, 0, 0, 0);
        view = viewOf(soldier.get());
        listener = engine::adopt(new Listener());
        // The first case plays without a call-back of its own: one stored before it must not be lost.
        view->callbackTarget = listener.get();
        view->callbackFunc = kOnDone;
        view->callbackData = &token;
        c.play(view, listener.get(), &token);
        EXPECT_EQ(view->animBusy, 0u) << c.what;
        EXPECT_TRUE(listener->nodes.empty()) << c.what << ": not within the asking frame";
        // The call-back comes one frame late even though nothing played, so a caller never hears
        // it before its own play call has returned.
        step();
        ASSERT_EQ(listener->nodes.size(), 1u) << c.what;
        EXPECT_EQ(listener->nodes[0], view);
        EXPECT_EQ(listener->datas[0], &token);
        // Longer than the 30 frames asked for, so a second call at the end of the run that never
        // was would show up here.
        step(40);
        EXPECT_EQ(listener->nodes.size(), 1u) << c.what;
    }
}

TEST_F(Animation, AFailedPlayDoesNotFireACallBackStoredAfterIt) {
    view->unit->animSet = ModelAnimEnum::MODELANI[0];
    view->SetDie(30, listener.get(), kOnDone, &token);  // cannot play
    // Picks the soldier's proper set again, so that the attack can play in the same frame in which
    // the die could not.
    soldier->ChooseAnimSet();
    int other = 0;
    view->SetAttack(10, listener.get(), kOnDone, &other);  // plays, same frame
    // This is the frame in which the failed die would have reported. By now the attack's call-back
    // is the stored one and must not go off with it.
    step();
    EXPECT_TRUE(listener->nodes.empty()) << "the attack's call-back waits for the attack";
    // With the frame above this makes the attack's 10. A single call with the attack's own data
    // arrives, and none for the die.
    step(9);
    ASSERT_EQ(listener->nodes.size(), 1u);
    EXPECT_EQ(listener->datas[0], &other);
}

TEST_F(Animation, EmptyAndCoveredCellsPlayNothing) {
    for (int id : {KV_MetaUnit::ID_EMPTY, KV_MetaUnit::ID_COVERED}) {
        soldier = unitOf(1, 41, 0, 0, 0);
        view = viewOf(soldier.get());
        // The figure was dressed while the id was still ordinary, so it is the id and not a
        // missing figure that keeps the play calls from starting anything.
        soldier->id = id;  // the cell changed under the figure
        view->SetIdle();
        view->SetIdleWalk();
        view->SetMove();
        EXPECT_EQ(view->animBusy, 0u) << id;
        EXPECT_FALSE(animation().isPlaying()) << id;
    }
}
