#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/CallFunc.h"
#include "engine/RefPtr.h"

using namespace engine;

namespace {

// Counts its own destruction; optionally hands a fresh object to the pool while it dies.
class Probe : public Ref {
  public:
    explicit Probe(int* deaths, Probe** heir = nullptr) : deaths_(deaths), heir_(heir) {}
    ~Probe() override {
        ++*deaths_;
        if (heir_) *heir_ = static_cast<Probe*>((new Probe(deaths_))->autorelease());
    }

  private:
    int* deaths_;
    Probe** heir_;
};

class Derived : public Probe {
  public:
    using Probe::Probe;
};

using AutoreleaseDrain = EngineTest;

}  // namespace

TEST_F(AutoreleaseDrain, AnAutoreleasedObjectLivesUntilTheEndOfTheFrame) {
    int deaths = 0;
    bool aliveInTimerPass = false;
    Node* n = Node::create();
    scene->addChild(n);
    // Made by an action's call-back, still there for the timers of the same frame, gone after it.
    Probe* made = nullptr;
    n->runAction(CallFunc::create([&] { made = static_cast<Probe*>((new Probe(&deaths))->autorelease()); }));
    n->scheduleOnce([&](float) { aliveInTimerPass = made && deaths == 0 && made->referenceCount() == 1; }, 0,
                    "check");
    step();
    EXPECT_TRUE(aliveInTimerPass);
    EXPECT_EQ(deaths, 1);

    // Made between frames: freed by the next frame's drain.
    (new Probe(&deaths))->autorelease();
    EXPECT_EQ(deaths, 1);
    step();
    EXPECT_EQ(deaths, 2);
}

TEST_F(AutoreleaseDrain, ARetainedObjectSurvivesTheDrainAndDiesOnItsLastRelease) {
    int deaths = 0;
    auto* p = static_cast<Probe*>((new Probe(&deaths))->autorelease());
    p->retain();
    step(3);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(p->referenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(AutoreleaseDrain, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    int deaths = 0;
    Probe* heir = nullptr;
    (new Probe(&deaths, &heir))->autorelease();
    step();
    EXPECT_EQ(deaths, 1);
    ASSERT_NE(heir, nullptr);
    EXPECT_TRUE(AutoreleasePool::instance().contains(heir));
    step();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(AutoreleaseDrain, RefPtrOwnsOneReferencePerHandle) {
    int deaths = 0;
    {
        RefPtr<Probe> a = adopt(new Probe(&deaths));
        EXPECT_EQ(a->referenceCount(), 1u);
        RefPtr<Probe> b = a;
        EXPECT_EQ(a->referenceCount(), 2u);
        RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->referenceCount(), 2u);
        RefPtr<Probe>& same = c;
        c = same;  // self-assignment keeps the reference
        EXPECT_EQ(a->referenceCount(), 2u);
        c.reset();
        EXPECT_EQ(a->referenceCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);

    // Assigning another object releases the old one at once; a base handle shares a derived object.
    RefPtr<Probe> holder = adopt(new Probe(&deaths));
    RefPtr<Derived> derived = adopt(new Derived(&deaths));
    holder = RefPtr<Probe>(derived);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(derived->referenceCount(), 2u);
    EXPECT_TRUE(holder == derived.get());
    derived.reset();
    EXPECT_EQ(deaths, 2);
    holder = nullptr;
    EXPECT_EQ(deaths, 3);

    // A handle on an autoreleased object keeps it past the drain.
    RefPtr<Probe> kept = static_cast<Probe*>((new Probe(&deaths))->autorelease());
    step();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(kept->referenceCount(), 1u);
}
