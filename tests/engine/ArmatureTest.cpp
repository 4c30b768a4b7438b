#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/BatchNode.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FileUtils.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// A small figure: a body at (0, 40), its head above it, an arm turned a quarter clockwise and the
// hand at the end of the arm.
const char* kFigure = R"(<skeleton>
  <bone name="body" x="0" y="40" z="10" display="test_body.png"/>
  <bone name="head" parent="body" y="30" z="20"/>
  <bone name="arm" parent="body" x="10" rotation="90" z="5"/>
  <bone name="hand" parent="arm" x="10" z="6"/>
  <animation name="IDLE" frames="10" loop="1"/>
  <animation name="ATTACK" frames="10">
    <track bone="head"><key frame="0"/><key frame="10" x="10"/></track>
  </animation>
  <animation name="SHORT" frames="12"/>
</skeleton>)";

using Event = std::tuple<int, MovementEventType, std::string>;  // frames after the play, kind, name

class ArmatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(ArmatureDataManager::instance().addSkeleton("TEST_FIGURE", kFigure));
    }
    void TearDown() override {
        ArmatureDataManager::instance().clear();
        SpriteFrameCache::instance().removeSpriteFrames();
        EngineTest::TearDown();
    }
    Armature* figure() {
        Armature* a = Armature::create("TEST_FIGURE");
        EXPECT_TRUE(a);
        if (a) scene->addChild(a);
        return a;
    }
    // Records the events of an armature, counted in frames from `from`.
    void listen(Armature* a, std::vector<Event>& events, uint64_t from) {
        a->getAnimation()->setMovementEventCallFunc(
            [this, &events, from](Armature*, MovementEventType type, const std::string& name) {
                events.emplace_back(static_cast<int>(frame() - from), type, name);
            });
    }
};

constexpr auto Start = MovementEventType::Start;
constexpr auto Complete = MovementEventType::Complete;
constexpr auto LoopComplete = MovementEventType::LoopComplete;

}  // namespace

TEST_F(ArmatureTest, ARunLastsItsTweenInEngineFramesThenCompletesOrLoops) {
    struct Case {
        const char* name;
        int tween;
        int loop;
        float speed;
        int frames;
        std::vector<Event> events;
    };
    const int fromData = ArmatureAnimation::kLoopFromData;
    const Case cases[] = {
        {"ATTACK", 30, 0, 1, 40, {{1, Start, "ATTACK"}, {30, Complete, "ATTACK"}}},
        {"ATTACK",
         30,
         1,
         1,
         95,
         {{1, Start, "ATTACK"},
          {30, LoopComplete, "ATTACK"},
          {60, LoopComplete, "ATTACK"},
          {90, LoopComplete, "ATTACK"}}},
        {"ATTACK", 30, 0, 2, 40, {{1, Start, "ATTACK"}, {15, Complete, "ATTACK"}}},
        {"ATTACK", 25, 0, 0.5f, 60, {{1, Start, "ATTACK"}, {50, Complete, "ATTACK"}}},
        {"ATTACK", 30, 0, 0.1f, 310, {{1, Start, "ATTACK"}, {300, Complete, "ATTACK"}}},
        // A skeleton without the animation still runs the tween and completes.
        {"NO_SUCH_ANIMATION",
         30,
         0,
         1,
         40,
         {{1, Start, "NO_SUCH_ANIMATION"}, {30, Complete, "NO_SUCH_ANIMATION"}}},
        {"NO_SUCH_ANIMATION",
         20,
         1,
         1,
         45,
         {{1, Start, "NO_SUCH_ANIMATION"},
          {20, LoopComplete, "NO_SUCH_ANIMATION"},
          {40, LoopComplete, "NO_SUCH_ANIMATION"}}},
        // Loop as the data says: IDLE loops, ATTACK does not; a missing animation runs once.
        {"IDLE",
         20,
         fromData,
         1,
         41,
         {{1, Start, "IDLE"}, {20, LoopComplete, "IDLE"}, {40, LoopComplete, "IDLE"}}},
        {"ATTACK", 20, fromData, 1, 41, {{1, Start, "ATTACK"}, {20, Complete, "ATTACK"}}},
        {"NO_SUCH_ANIMATION",
         20,
         fromData,
         1,
         41,
         {{1, Start, "NO_SUCH_ANIMATION"}, {20, Complete, "NO_SUCH_ANIMATION"}}},
        // Without a tween the animation's own length; a tween of 0 still ends, on the next frame.
        {"SHORT", -1, 0, 1, 20, {{1, Start, "SHORT"}, {12, Complete, "SHORT"}}},
        {"ATTACK", 0, 0, 1, 5, {{1, Start, "ATTACK"}, {1, Complete, "ATTACK"}}},
    };
    for (const auto& c : cases) {
        Armature* a = figure();
        std::vector<Event> events;
        listen(a, events, frame());
        a->getAnimation()->setSpeedScale(c.speed);
        a->getAnimation()->play(c.name, c.tween, c.loop);
        step(c.frames);
        EXPECT_EQ(events, c.events) << c.name << " tween " << c.tween << " loop " << c.loop << " speed "
                                    << c.speed;
        EXPECT_EQ(a->getAnimation()->isPlaying(),
                  c.loop == 1 || (c.loop == fromData && std::string(c.name) == "IDLE"))
            << c.name;
        EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), c.name);
        a->removeFromParent();
    }
}

TEST_F(ArmatureTest, ACompleteCallBackCanPlayTheNextAnimationAndAPlayFromAnActionCountsFromItsFrame) {
    Armature* a = figure();
    std::vector<Event> events;
    const uint64_t from = frame();
    a->getAnimation()->setMovementEventCallFunc(
        [&](Armature* arm, MovementEventType type, const std::string& name) {
            events.emplace_back(static_cast<int>(frame() - from), type, name);
            if (type == Complete && name == "ATTACK") {
                arm->getAnimation()->play("SHORT", 20, 0);
                EXPECT_EQ(name, "ATTACK") << "the name heard stays while the call-back plays on";
            }
        });
    // Started by a call-back of an action during frame 5: its 30 frames end on frame 35.
    a->runAction(Sequence::create(
        {DelayTime::create(5 / 60.0f), CallFunc::create([a] { a->getAnimation()->play("ATTACK", 30, 0); })}));
    step(70);
    const std::vector<Event> expected = {
        {6, Start, "ATTACK"}, {35, Complete, "ATTACK"}, {36, Start, "SHORT"}, {55, Complete, "SHORT"}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, APlayReplacedOrStoppedSendsNothingMore) {
    Armature* a = figure();
    std::vector<Event> events;
    listen(a, events, frame());
    a->getAnimation()->play("ATTACK", 30, 0);
    step(10);
    a->getAnimation()->play("SHORT", 30, 0);  // 10 frames in: a fresh run of 30 from here
    step(30);
    a->getAnimation()->play("ATTACK", 10, 1);
    step(5);
    a->getAnimation()->stop();
    step(20);
    const std::vector<Event> expected = {
        {1, Start, "ATTACK"}, {11, Start, "SHORT"}, {40, Complete, "SHORT"}, {41, Start, "ATTACK"}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "");

    // The same animation again after the stop, and once more: named as before each time.
    events.clear();
    listen(a, events, frame());
    a->getAnimation()->play("ATTACK", 4, 0);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "ATTACK");
    step(4);
    a->getAnimation()->play("ATTACK", 2, 0);
    step(2);
    const std::vector<Event> again = {
        {1, Start, "ATTACK"}, {4, Complete, "ATTACK"}, {5, Start, "ATTACK"}, {6, Complete, "ATTACK"}};
    EXPECT_EQ(events, again);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "ATTACK");
}

TEST_F(ArmatureTest, ArmaturesDeliverInTheOrderTheyWereScheduledNotTheOrderOfTheirPlays) {
    Armature* first = figure();
    Armature* second = figure();
    std::vector<std::string> order;
    for (Armature* a : {first, second})
        a->getAnimation()->setMovementEventCallFunc(
            [&order, first](Armature* arm, MovementEventType type, const std::string&) {
                if (type == Complete) order.push_back(arm == first ? "first" : "second");
            });
    second->getAnimation()->play("ATTACK", 10, 0);
    first->getAnimation()->play("ATTACK", 10, 0);
    step(10);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ArmatureTest, ACallBackMayRemoveTheLastReferenceToItsArmature) {
    // The scene holds the only reference; the call-back removes the armature, and its other
    // armature, while their events are being delivered.
    Armature* a = figure();
    Armature* b = figure();
    int calls = 0;
    auto removeBoth = [&](Armature* arm, MovementEventType type, const std::string&) {
        if (type != Complete) return;
        ++calls;
        a->removeFromParent();
        b->removeFromParent();
        arm->getAnimation()->play("ATTACK", 5, 0);  // still reachable during the call
    };
    a->getAnimation()->setMovementEventCallFunc(removeBoth);
    b->getAnimation()->setMovementEventCallFunc(removeBoth);
    a->getAnimation()->play("ATTACK", 3, 0);
    b->getAnimation()->play("ATTACK", 3, 0);
    step(10);
    EXPECT_EQ(calls, 1);  // b went with a, before its own complete
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, BonesAreFoundByNameAndPlacedThroughTheirParents) {
    Armature* a = figure();
    ASSERT_EQ(a->getBones().size(), 4u);
    EXPECT_EQ(a->getBone("tail"), nullptr);
    Bone* body = a->getBone("body");
    Bone* hand = a->getBone("hand");
    ASSERT_TRUE(body && hand);
    EXPECT_EQ(hand->getParentBone(), a->getBone("arm"));
    EXPECT_EQ(body->getParentBone(), nullptr);
    EXPECT_EQ(hand->getArmature(), a);
    // The arm sits 10 to the right of the body and is turned a quarter clockwise, so the hand, 10
    // along the arm, is 10 below the arm's root.
    EXPECT_NEAR(hand->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(hand->getPositionY(), 30, 1e-4);
    EXPECT_FLOAT_EQ(hand->getRotation(), 90);
    // The figure's z-orders sort across all its bones.
    EXPECT_EQ(a->getChildren().front(), a->getBone("arm"));
    EXPECT_EQ(a->getChildren().back(), a->getBone("head"));
}

TEST_F(ArmatureTest, KeysMoveBonesOverTheTweenAndASilentPlayPutsThemBackAtRest) {
    Armature* a = figure();
    Bone* head = a->getBone("head");
    // ATTACK moves the head 10 to the right over its 10 data frames; played over 20 engine frames.
    a->getAnimation()->play("ATTACK", 20, 0);
    step(10);
    EXPECT_NEAR(head->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(head->getPositionY(), 70, 1e-4);
    step(10);
    EXPECT_NEAR(head->getPositionX(), 10, 1e-4);
    step(5);
    EXPECT_NEAR(head->getPositionX(), 10, 1e-4);  // a finished run holds its last pose
    a->getAnimation()->play("IDLE", 20, 1);
    step(1);
    EXPECT_NEAR(head->getPositionX(), 0, 1e-4);
}

// A headless battle places bones only when someone looks at them: what it then finds must be the
// pose the figure would show had every frame placed it, also at uneven speeds and after a new play.
TEST_F(ArmatureTest, BonesPlacedOnDemandStandWhereEveryFramePlacesThem) {
    struct Restore {
        ~Restore() { Armature::setPoseOnDemand(false); }
    } restore;
    struct Case {
        float speed;
        int steps;
    };
    const Case cases[] = {{1, 10}, {1, 19}, {0.5f, 7}, {0.3f, 13}, {2, 5}, {1.5f, 3}};
    for (const Case& c : cases) {
        float headX[2] = {-1, -1}, afterIdle[2] = {-1, -1};
        for (int onDemand = 0; onDemand < 2; ++onDemand) {
            Armature::setPoseOnDemand(onDemand == 1);
            Armature* a = figure();
            a->getAnimation()->setSpeedScale(c.speed);
            a->getAnimation()->play("ATTACK", 20, 0);
            step(c.steps);
            headX[onDemand] = a->getBone("head")->getPositionX();
            a->getAnimation()->play("IDLE", 20, 1);
            step(1);
            afterIdle[onDemand] = a->getBone("head")->getPositionX();
            a->removeFromParent();
        }
        EXPECT_FLOAT_EQ(headX[1], headX[0]) << c.speed << " x " << c.steps;
        EXPECT_GT(headX[1], 0) << c.speed << " x " << c.steps;  // the head has left its rest
        EXPECT_FLOAT_EQ(afterIdle[0], 0);
        EXPECT_FLOAT_EQ(afterIdle[1], 0);
    }
    // Ten of the run's twenty frames: half of the head's way.
    Armature::setPoseOnDemand(true);
    Armature* a = figure();
    a->getAnimation()->play("ATTACK", 20, 0);
    step(10);
    EXPECT_NEAR(a->getBone("head")->getPositionX(), 5, 1e-4);
}

TEST_F(ArmatureTest, ChangeDisplayReplacesDisplayZero) {
    SpriteFrame* body = SpriteFrame::create("ASSET_ALL.png", Rect(0, 0, 20, 20));
    SpriteFrame* helmet = SpriteFrame::create("ASSET_ALL.png", Rect(20, 0, 20, 10));
    SpriteFrameCache::instance().addSpriteFrame(body, "test_body.png");
    SpriteFrameCache::instance().addSpriteFrame(helmet, "12head.png");

    Armature* a = figure();
    Bone* bodyBone = a->getBone("body");
    Bone* head = a->getBone("head");
    EXPECT_EQ(bodyBone->getDisplayName(), "test_body.png");
    EXPECT_TRUE(bodyBone->getDisplay()->isFrameDisplayed(body));
    EXPECT_EQ(head->getDisplay()->getSpriteFrame(), nullptr);
    EXPECT_FLOAT_EQ(a->getContentSize().height, 20);

    head->changeDisplay("12head.png");
    EXPECT_EQ(head->getDisplayName(), "12head.png");
    EXPECT_TRUE(head->getDisplay()->isFrameDisplayed(helmet));
    // Body from 30 to 50, helmet from 65 to 75.
    EXPECT_FLOAT_EQ(a->getContentSize().height, 45);

    // A picture the sheets do not have shows nothing instead of the old one.
    head->changeDisplay("missing_head.png");
    EXPECT_EQ(head->getDisplayName(), "missing_head.png");
    EXPECT_EQ(head->getDisplay()->getSpriteFrame(), nullptr);
    EXPECT_FLOAT_EQ(a->getContentSize().height, 20);
    // Other bones keep what they showed.
    EXPECT_TRUE(bodyBone->getDisplay()->isFrameDisplayed(body));

    // A dressing, nested or not, measures the figure when the outermost one ends.
    a->beginDressing();
    a->beginDressing();
    head->changeDisplay("12head.png");
    a->endDressing();
    EXPECT_FLOAT_EQ(a->getContentSize().height, 20);
    a->endDressing();
    EXPECT_FLOAT_EQ(a->getContentSize().height, 45);
    a->endDressing();  // one end too many changes nothing
    head->changeDisplay("missing_head.png");
    EXPECT_FLOAT_EQ(a->getContentSize().height, 20);
}

TEST_F(ArmatureTest, HangingTheShownPictureAgainFollowsTheSheetsAndMeasuresTheFigureAgain) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.addSpriteFrame(SpriteFrame::create("ASSET_ALL.png", Rect(0, 0, 20, 20)), "test_body.png");
    Armature* a = figure();
    Bone* body = a->getBone("body");
    ASSERT_FLOAT_EQ(a->getContentSize().height, 20);

    // A size set from outside gives way to the displays' at the next dressing, as before.
    a->setContentSize({1, 1});
    body->changeDisplay("test_body.png");
    EXPECT_FLOAT_EQ(a->getContentSize().height, 20);

    // The sheets changed under the same name: the bone shows the new frame, the figure its size.
    SpriteFrame* taller = SpriteFrame::create("ASSET_ALL.png", Rect(0, 0, 20, 40));
    cache.removeSpriteFrameByName("test_body.png");
    cache.addSpriteFrame(taller, "test_body.png");
    body->changeDisplay("test_body.png");
    EXPECT_TRUE(body->getDisplay()->isFrameDisplayed(taller));
    EXPECT_FLOAT_EQ(a->getContentSize().height, 40);

    // Gone from the sheets: the bone shows nothing any more.
    cache.removeSpriteFrameByName("test_body.png");
    body->changeDisplay("test_body.png");
    EXPECT_EQ(body->getDisplay()->getSpriteFrame(), nullptr);
    EXPECT_FLOAT_EQ(a->getContentSize().height, 0);
}

TEST_F(ArmatureTest, TheBatchNodeHoldsArmaturesOnlyAndTheyAnimateThere) {
    BatchNode* batch = BatchNode::create();
    scene->addChild(batch);
    Armature* a = Armature::create("TEST_FIGURE");
    batch->addChild(a, 3);
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(a->getParent(), batch);
    std::vector<Event> events;
    listen(a, events, frame());
    a->getAnimation()->play("ATTACK", 4, 0);
    step(4);
    EXPECT_EQ(events.back(), (Event{4, Complete, "ATTACK"}));
}

TEST_F(ArmatureTest, AnArmatureTakenOutAndPutBackAnimatesAgain) {
    // The battle's armature pool removes figures with clean-up and adds them again later.
    Armature* a = figure();
    RefPtr<Armature> keep(a);
    a->removeFromParent(true);
    std::vector<Event> events;
    listen(a, events, frame());
    a->getAnimation()->play("ATTACK", 5, 0);
    step(10);
    EXPECT_TRUE(events.empty());  // outside the scene nothing runs
    scene->addChild(a);
    step(5);
    EXPECT_EQ(events.back(), (Event{15, Complete, "ATTACK"}));
}

TEST_F(ArmatureTest, BonesDisplaysAndWhatHangsOnThemEnterAndLeaveTheSceneWithTheirFigure) {
    Armature* a = figure();
    RefPtr<Armature> keep(a);
    auto everyPart = [&](bool running) {
        for (const auto& bone : a->getBones()) {
            EXPECT_EQ(bone->isRunning(), running) << bone->getBoneName();
            EXPECT_EQ(bone->getDisplay()->isRunning(), running) << bone->getBoneName();
        }
    };
    everyPart(true);
    a->removeFromParent(true);
    everyPart(false);
    scene->addChild(a);
    everyPart(true);

    // A marker hung on a bone, an action on a display and a timer on a bone go as the tree goes.
    Bone* head = a->getBone("head");
    Node* marker = Node::create();
    head->addChild(marker);
    EXPECT_TRUE(marker->isRunning());
    Sprite* body = a->getBone("body")->getDisplay();
    body->runAction(DelayTime::create(5));
    int fired = 0;
    head->schedule([&](float) { ++fired; }, 0, "tick");
    step(2);
    EXPECT_EQ(fired, 2);
    a->removeFromParent(true);
    everyPart(false);
    EXPECT_FALSE(marker->isRunning());
    EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(head->isScheduled("tick"));
    scene->addChild(a);
    step(2);
    EXPECT_EQ(fired, 2);
    everyPart(true);
    EXPECT_TRUE(marker->isRunning());

    // Taken out without clean-up, a timer waits and runs again once the figure is back.
    head->schedule([&](float) { ++fired; }, 0, "tick");
    a->removeFromParent(false);
    step(2);
    EXPECT_EQ(fired, 2);
    scene->addChild(a);
    step(1);
    EXPECT_EQ(fired, 3);
}

namespace {

// A data folder of its own, so skeletons are read from files.
class BonesFolder {
public:
    BonesFolder() : previous_(FileUtils::instance().getDataRoot()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_bones_XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
        std::filesystem::create_directories(std::filesystem::path(dir_) / "misc/bones");
        FileUtils::instance().setDataRoot(dir_);
    }
    ~BonesFolder() {
        FileUtils::instance().setDataRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(std::filesystem::path(dir_) / "misc/bones" / (name + ".xml"), std::ios::binary) << text;
    }

private:
    std::string previous_;
    std::string dir_;
};

}  // namespace

TEST_F(ArmatureTest, SkeletonsComeFromTheirFilesAndABadFileGivesNoArmatureAndOneLine) {
    BonesFolder folder;
    folder.write("GOOD", kFigure);
    folder.write("BROKEN", "<skeleton>\n  <bone name=\"a\" parent=\"nowhere\"/>\n</skeleton>");

    Armature* good = Armature::create("GOOD");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->getBone("hand"));
    EXPECT_TRUE(ArmatureDataManager::instance().hasSkeleton("GOOD"));

    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"BROKEN", "skeleton misc/bones/BROKEN.xml:2:"},
        {"MISSING", "skeleton misc/bones/MISSING.xml:0:0: cannot read the file"},
        {"../GOOD", "no skeleton file can be named '../GOOD'"},
        {"", "no skeleton file can be named ''"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Armature::create(c.name), nullptr) << c.name;
        EXPECT_EQ(Armature::create(c.name), nullptr) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.line), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;  // once, not per request
    }
}

TEST_F(ArmatureTest, AsynchronousLoadsReportTheirShareOnLaterFrames) {
    BonesFolder folder;
    folder.write("ONE", kFigure);
    folder.write("TWO", kFigure);
    std::vector<float> shares;
    auto& manager = ArmatureDataManager::instance();
    manager.addArmatureFileInfoAsync("misc/NULL.png", "misc/NULL.plist", "misc/bones/ONE.xml",
                                     [&](float s) { shares.push_back(s); });
    manager.addArmatureFileInfoAsync("misc/NULL.png", "misc/NULL.plist", "misc/bones/TWO.xml",
                                     [&](float s) { shares.push_back(s); });
    EXPECT_FALSE(manager.hasSkeleton("ONE"));
    // The files are read on worker threads: frames pass until both have reported.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shares.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(shares, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(manager.hasSkeleton("ONE"));
    EXPECT_TRUE(Armature::create("TWO"));
}
