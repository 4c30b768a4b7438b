/*
 * Checks which sprite frame is visible on each engine frame while an Animate action runs, and when
 * that action ends. The fixture puts one sprite in the scene showing a frame of its own, builds
 * animations from four other frames, and turns what the sprite shows into an index that tests can
 * compare. Timing is counted in steps of 1/60 s, so 0.1 s is 6 engine frames. The last test takes
 * its animations from a property list through the shared caches instead.
 */
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

using namespace engine;

class AnimateTest : public DrawingTest {
  protected:
    // The base set-up has to come first, because the sprite is added to its scene. The four frames
    // are 16 wide and lie side by side at x = 0, 16, 32 and 48; the original comes from another
    // picture, so it cannot be mistaken for one of them.
    void SetUp() override {
        DrawingTest::SetUp();
        for (int i = 0; i < 4; ++i)
            frames_.push_back(SpriteFrame::create("drawing/heroes.png", Rect(16.0f * i, 0, 16, 24)));
        original_ = SpriteFrame::create("drawing/tiny.png", Rect(0, 0, 3, 5));
        sprite_ = Sprite::createWithSpriteFrame(original_.get());
        scene->addChild(sprite_);
    }
    // Gives 0 to 3 for an animation frame, -1 for the sprite's original frame and -2 for anything
    // else, so an unexpected picture fails a comparison instead of passing as the original.
    int shownIndex() const {
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (sprite_->isFrameDisplayed(frames_[i].get())) return static_cast<int>(i);
        return sprite_->isFrameDisplayed(original_.get()) ? -1 : -2;
    }
    // The frame shown after each engine frame, from the start (index 0) until the action is over.
    std::vector<int> run(Animate* animate) {
        sprite_->runAction(animate);
        std::vector<int> shown{shownIndex()};
        // The cap of 1000 entries ends the loop even if an action never finishes.
        while (sprite_->getNumberOfRunningActions() > 0 && shown.size() < 1000) {
            step();
            shown.push_back(shownIndex());
        }
        return shown;
    }
    // Pairs units[i] with frames_[i] without a bounds check, so a list may hold at most four
    // units.
    Animation* animation(const std::vector<float>& units, float delayPerUnit, unsigned loops = 1) {
        Animation* a = Animation::create();
        for (std::size_t i = 0; i < units.size(); ++i) a->addSpriteFrame(frames_[i].get(), units[i]);
        a->setDelayPerUnit(delayPerUnit);
        a->setLoops(loops);
        return a;
    }
    // Frames shown: `changes` lists (engine frame, index) where the shown frame changes; frame 0 first.
    static std::vector<int> expected(int totalFrames, std::vector<std::pair<int, int>> changes) {
        std::vector<int> out(static_cast<std::size_t>(totalFrames) + 1, 0);
        // Each change fills through to the end and later ones overwrite it, so changes must be
        // listed in ascending order. expected(12, {{6, 2}}) gives six 0s, then seven 2s.
        for (const auto& [at, index] : changes)
            for (int k = at; k <= totalFrames; ++k) out[static_cast<std::size_t>(k)] = index;
        return out;
    }

    // These handles keep the frames alive across steps, since the autorelease pool drains at the
    // end of each frame.
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, FramesChangeOnTheEngineFramesTheirSlotsStartOn) {
    struct Case {
        const char* what;
        std::vector<float> units;
        float delay;
        unsigned loops;
        float stretchTo;  // 0: the animation's own time
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"4 x 0.1 s: 24 frames", {1, 1, 1, 1}, 0.1f, 1, 0, expected(24, {{6, 1}, {12, 2}, {18, 3}})},
        {"stretched to 0.2 s", {1, 1, 1, 1}, 0.1f, 1, 0.2f, expected(12, {{3, 1}, {6, 2}, {9, 3}})},
        {"stretched to 1.2 s", {1, 1, 1, 1}, 0.1f, 1, 1.2f, expected(72, {{18, 1}, {36, 2}, {54, 3}})},
        // Slots of 7/3 frames: a frame shows from the first engine frame that reaches its slot.
        {"3 frames over 7 engine frames", {1, 1, 1}, 0.05f, 1, 7.0f / 60, expected(7, {{3, 1}, {5, 2}})},
        {"delay units 1, 2, 1", {1, 2, 1}, 0.1f, 1, 0, expected(24, {{6, 1}, {18, 2}})},
        {"two loops", {1, 1}, 0.1f, 2, 0, expected(24, {{6, 1}, {12, 0}, {18, 1}})},
        {"a frame of no units is skipped", {1, 0, 1}, 0.1f, 1, 0, expected(12, {{6, 2}})},
    };
    for (const auto& c : cases) {
        Animation* a = animation(c.units, c.delay, c.loops);
        Animate* animate = c.stretchTo > 0 ? Animate::create(a, c.stretchTo) : Animate::create(a);
        // Entry 0 is the state before the first step, so a run of 24 engine frames has 25 entries.
        EXPECT_EQ(animate->frames(), static_cast<int>(c.shown.size()) - 1) << c.what;
        EXPECT_EQ(run(animate), c.shown) << c.what;
    }
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
    Animation* keep = animation({1, 1}, 0.05f);
    EXPECT_EQ(run(Animate::create(keep)).back(), 1);
    EXPECT_EQ(shownIndex(), 1);

    // The first run left frame 1 showing, and a restoring run returns to what the sprite showed
    // when it began; without this reset that would not be -1.
    sprite_->setDisplayFrame(original_.get());
    Animation* restore = animation({1, 1}, 0.05f);
    restore->setRestoreOriginalFrame(true);
    const std::vector<int> shown = run(Animate::create(restore));
    EXPECT_EQ(shown[shown.size() - 2], 1);  // the last frame shows until the run ends
    EXPECT_EQ(shownIndex(), -1);
}

TEST_F(AnimateTest, CallBackAfterAnAnimationComesOnItsLastFrame) {
    int calledOn = 0;
    sprite_->runAction(Sequence::create(
        {Animate::create(animation({1, 1, 1}, 0.1f), 0.7f), CallFunc::create([&] { calledOn = frame(); })}));
    // 0.7 s is 42 engine frames, 14 for each slot, so the third frame shows from 28 on and is
    // still there after 41 with the call-back not yet made.
    step(41);
    EXPECT_EQ(calledOn, 0);
    EXPECT_EQ(shownIndex(), 2);
    step();
    EXPECT_EQ(calledOn, 42);
}

TEST_F(AnimateTest, AnimationsFromAFileInBothStyles) {
    AnimationCache& cache = AnimationCache::instance();
    // The file names its own sheet, which is loaded with it.
    EXPECT_EQ(cache.addAnimationsWithFile("drawing/anims.plist"), 3u);
    EXPECT_NE(SpriteFrameCache::instance().spriteFrameByName("hero_0.png"), nullptr);

    Animation* walk = cache.animationByName("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.3f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());
    EXPECT_EQ(walk->getFrames()[2].spriteFrame.get(),
              SpriteFrameCache::instance().spriteFrameByName("hero_3.png"));

    Animation* hit = cache.animationByName("hit");
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(hit->getFrames()[1].delayUnits, 2);
    EXPECT_FLOAT_EQ(hit->getTotalDelayUnits(), 4);
    EXPECT_EQ(hit->getLoops(), 2u);
    EXPECT_TRUE(hit->getRestoreOriginalFrame());

    // Missing frames are left out; an animation left with none is not added; a bad delay is 0.
    Animation* partial = cache.animationByName("partial");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->getFrames().size(), 1u);
    EXPECT_EQ(partial->getDelayPerUnit(), 0);
    EXPECT_EQ(cache.animationByName("ghost"), nullptr);

    // 4 units of 0.05 s, twice: 24 frames; slots of 3, 6 and 3 frames each loop; then the
    // sprite's own frame again.
    std::vector<int> shown;
    sprite_->runAction(Animate::create(hit));
    const SpriteFrameCache& frames = SpriteFrameCache::instance();
    // Returns the number in the sheet's frame name, not the position in the animation, so the
    // third frame reads as 3.
    auto index = [&] {
        for (int i : {0, 1, 3})
            if (sprite_->isFrameDisplayed(frames.spriteFrameByName("hero_" + std::to_string(i) + ".png")))
                return i;
        return sprite_->isFrameDisplayed(original_.get()) ? -1 : -2;
    };
    // Reads before it steps: k = 0 is the state right after runAction, and k = 24 is the reading
    // after 24 steps, when the original is back.
    for (int k = 0; k <= 24; ++k, step()) shown.push_back(index());
    EXPECT_EQ(shown,
              (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 3, 3, 3, 0, 0, 0, 1, 1, 1, 1, 1, 1, 3, 3, 3, -1}));

    cache.removeAnimationByName("walk");
    EXPECT_EQ(cache.animationByName("walk"), nullptr);
    // Three were added, so "hit" and "partial" remain; the count also relies on the shared cache
    // holding nothing else.
    EXPECT_EQ(cache.animationCount(), 2u);
    EXPECT_EQ(cache.addAnimationsWithFile("drawing/absent.plist"), 0u);
}
