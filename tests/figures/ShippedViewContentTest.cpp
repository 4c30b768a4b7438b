/*
 * Reads the shipped placeholder sheet, its picture and the effect animations from the source
 * tree's data folder through the engine's caches. Those caches are shared by the whole process, so
 * the teardown empties them and restores the former data root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

class ShippedViewContent : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        previous_ = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    }
    void TearDown() override {
        AnimationCache::instance().removeAllAnimations();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        FileUtils::instance().setDataRoot(previous_);
        Director::instance().reset();
    }
    std::string previous_;
};

}  // namespace

TEST_F(ShippedViewContent, TheSkeletonPlaceholderSheetAndPictureRead) {
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("misc/NULL.plist"));
    Texture2D* picture = TextureCache::instance().addImage("misc/NULL.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPixelsWide(), 1u);
    // The placeholder frame must not hide the empty item's icon, which a later sheet brings.
    EXPECT_EQ(SpriteFrameCache::instance().spriteFrameByName("NULL.png"), nullptr);
}

TEST_F(ShippedViewContent, TheEffectAnimationsHoldTheFixedEffectsAndNotTheMissingOne) {
    // The frames come with the effect sheets; stand-ins of the first frame are enough here.
    const char* effects[] = {"ID_FX_ANGELIC_BUFF",     "ID_FX_DEMONIC_BUFF", "ID_FX_DARKBALL_EXPLODE",
                             "ID_FX_FIREBALL_EXPLODE", "ID_FX_LARVA",        "ID_FX_ARROW",
                             "ID_FX_CANNON_EXPLODE",   "ID_FX_BOMB_EXPLODE", "ID_FX_NOT_IN_CACHE"};
    // An animation needs its frames in the cache, so each name gets one, such as
    // "ID_FX_ARROW_01.png", cut from the same one-pixel picture.
    for (const char* fx : effects)
        SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create("misc/NULL.png", Rect(0, 0, 1, 1)),
                                                    std::string(fx) + "_01.png");
    // Nine names have a frame but eight animations are counted: ID_FX_NOT_IN_CACHE has its first
    // frame ready and must still be absent.
    EXPECT_EQ(AnimationCache::instance().addAnimationsWithFile("misc/anims/ALLFX_ANI.plist"), 8u);
    // The count alone would not tell which eight were read, so each name is looked up, and the
    // ninth must give null.
    for (const char* fx : effects) {
        const bool expected = std::string(fx) != "ID_FX_NOT_IN_CACHE";
        EXPECT_EQ(AnimationCache::instance().animationByName(fx) != nullptr, expected) << fx;
    }
}
