/*
 * Checks the effect and icon art read from the project's own data directory. The fixture loads the
 * sheets into the engine's global caches and runs an empty scene, so the tests look frames up in
 * shared state and do not build their own. Two tests compare what the caches hold with the sheet
 * each frame should come from. The third plays two bursts, steps the director and reads the drawn
 * pixels back from an offscreen picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectPlayer.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/OffscreenView.h"
#include "figures/FigureSheets.h"

using namespace engine;

namespace {

// The shipped sheets as the loading screen leaves them.
class ShippedEffectArt : public ::testing::Test {
protected:
    // The data root has to change before the sheets load, since their paths are relative to it.
    // The old root is kept so that TearDown can put it back.
    void SetUp() override {
        Director::instance().reset();
        previous_ = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        KVUtils::LoadFigureSheets();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    // The caches and the data root belong to singletons that outlive the fixture, so whatever
    // stays in them here would be seen by later tests in the same process.
    void TearDown() override {
        AnimationCache::instance().removeAllAnimations();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        ImageStore::instance().clear();
        FileUtils::instance().setDataRoot(previous_);
        Director::instance().reset();
    }
    // Compares the whole path, directory included, so a sheet of the same name in another
    // directory does not count.
    static bool isEffectSheet(const std::string& texture) {
        for (const char* sheet : {"BOOSTER1.png", "BOOSTER2.png", "BOOSTER3.png", "BOOSTER4.png"})
            if (texture == std::string("misc/anims/") + sheet) return true;
        return false;
    }

    Scene* scene = nullptr;

private:
    std::string previous_;
};

// Red and blue summed over a square of the picture: what colour an effect paints there.
struct Tint {
    long red = 0, blue = 0, lit = 0;
};

// Covers 2 * half + 1 pixels a side: a half of 30 reads 61 x 61 = 3721 pixels, of which lit counts
// those that are not pure black.
Tint tintAround(const OffscreenView& view, int cx, int cy, int half) {
    Tint t;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const Color4B c = view.pixelAt(x, y);
            t.red += c.r;
            t.blue += c.b;
            if (c.r + c.g + c.b > 0) ++t.lit;
        }
    return t;
}

}  // namespace

// Walks the animation list in the plist file and not the cache, so an animation that failed to
// load shows up as a missing name.
TEST_F(ShippedEffectArt, EveryFrameOfEveryEffectAnimationComesFromTheEffectSheets) {
    std::string error;
    const PlistValue file = PlistReader::readFile("misc/anims/ALLFX_ANI.plist", &error);
    ASSERT_TRUE(error.empty()) << error;
    const PlistValue& animations = file.get("animations");
    ASSERT_GE(animations.size(), 30u);
    for (const auto& [name, entry] : animations.entries()) {
        const Animation* cached = AnimationCache::instance().animationByName(name);
        ASSERT_TRUE(cached) << name;
        const auto& frames = entry.get("frames").elements();
        ASSERT_EQ(frames.size(), 6u) << name;
        // An effect missing a frame would jump over it: the cache keeps only what the sheets hold.
        ASSERT_EQ(cached->getFrames().size(), frames.size()) << name;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frames[i].asText());
            ASSERT_TRUE(frame) << frames[i].asText();
            EXPECT_TRUE(isEffectSheet(frame->getTextureName())) << frames[i].asText();
            // Compares pointers: the animation must hold the very frame object that the frame
            // cache hands out, in the order of the file.
            EXPECT_EQ(cached->getFrames()[i].spriteFrame.get(), frame) << frames[i].asText();
        }
    }
    EXPECT_EQ(AnimationCache::instance().animationByName("ID_FX_NOT_IN_CACHE"), nullptr);
}

TEST_F(ShippedEffectArt, EquipmentIconsAndTheEmptyIconComeFromTheIconSheet) {
    // A creature, a sword, a shield, an armour, a horse, the larva, and the empty slot.
    for (const char* icon :
         {"1001.png", "2041.png", "3112.png", "4151.png", "5221.png", "1008.png", "NULL.png"}) {
        SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(icon);
        ASSERT_TRUE(frame) << icon;
        EXPECT_EQ(frame->getTextureName(), "misc/icons/ALL_ICONS.png") << icon;
    }
    // An unknown name gives null and does not fall back to the empty icon.
    EXPECT_EQ(SpriteFrameCache::instance().spriteFrameByName("0.png"), nullptr);
}

TEST_F(ShippedEffectArt, BurstsDrawInTheirOwnColoursAndGoWhenTheyEnd) {
    // A fire burst on the left, a dark-magic burst on the right, as a battle plays them.
    EffectPlayer::Play("ID_FX_FIREBALL_EXPLODE", scene, Vec2(300, 320), Vec2(0.5f, 0.5f), 4.0f,
                       EffectPlayer::Z_EFFECT, 1.0f);
    EffectPlayer::Play("ID_FX_DARKBALL_EXPLODE", scene, Vec2(800, 320), Vec2(0.5f, 0.5f), 4.0f,
                       EffectPlayer::Z_EFFECT, 1.0f);
    // Twelve steps land inside both bursts; the 60 further steps below are enough for both to have
    // ended.
    Director::instance().stepFrames(12);
    OffscreenView view;
    view.draw(*scene);
    const Tint fire = tintAround(view, 300, 319, 30), dark = tintAround(view, 800, 319, 30);
    EXPECT_GT(fire.lit, 200);
    EXPECT_GT(dark.lit, 200);
    EXPECT_GT(fire.red, 2 * fire.blue);
    EXPECT_GT(dark.blue, dark.red);
    // Half-way between them the field stays empty.
    EXPECT_EQ(tintAround(view, 550, 319, 30).lit, 0);

    Director::instance().stepFrames(60);
    view.draw(*scene);
    EXPECT_EQ(tintAround(view, 300, 319, 30).lit, 0);
    EXPECT_EQ(tintAround(view, 800, 319, 30).lit, 0);
}
