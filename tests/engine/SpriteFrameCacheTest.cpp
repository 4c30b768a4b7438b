/*
 * Checks how property-list sheets become named sprite frames in the shared cache, and how those
 * frames are removed again. The tests load small sheets from the drawing fixture, look frames up
 * by name and compare their fields, or watch the frame count change. The brace-notation parser
 * that reads rectangles, points and sizes is also tested directly, including its rule that a bad
 * number becomes 0 and does not spoil the rest.
 */
#include <string>

#include "DrawingFixture.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

using SpriteFrameCacheTest = DrawingTest;

TEST_F(SpriteFrameCacheTest, SheetsOfBothKeyStylesGiveTheirFrames) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("drawing/heroes.plist"));  // frame, offset, rotated, sourceSize
    ASSERT_TRUE(cache.addSpriteFramesWithFile("drawing/icons.plist"));   // textureRect, spriteOffset, ...
    ASSERT_TRUE(cache.addSpriteFramesWithFile("drawing/nopicture.plist"));  // no metadata

    struct Case {
        const char* name;
        const char* texture;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // Fields fail one at a time: hero_2 loses its width but keeps its height of 20, and with no
    // usable source size it ends up as 0 x 20. A frame that gives no source size takes the size of
    // its rectangle, as gem.png does with 3 x 5.
    const Case cases[] = {
        {"hero_0.png", "drawing/heroes.png", Rect(0, 0, 16, 24), false, Vec2(0, 0), Size(16, 24)},
        {"hero_1.png", "drawing/heroes.png", Rect(16, 0, 14, 20), true, Vec2(1, -2), Size(16, 24)},
        // Malformed width, offset and source size read as 0; no source size means untrimmed.
        {"hero_2.png", "drawing/heroes.png", Rect(32, 0, 0, 20), false, Vec2(0, 0), Size(0, 20)},
        {"hero_3.png", "drawing/heroes.png", Rect(48, 8, 12.5f, 24), false, Vec2(-0.5f, 0), Size(13, 24)},
        {"gold.png", "drawing/tiny.png", Rect(1, 1, 2, 3), true, Vec2(0.5f, 0), Size(3, 5)},
        {"gem.png", "drawing/tiny.png", Rect(0, 0, 3, 5), false, Vec2(0, 0), Size(3, 5)},
        // Without a picture name a sheet uses the picture of its own name beside it.
        {"lonely.png", "drawing/nopicture.png", Rect(0, 0, 8, 8), false, Vec2(0, 0), Size(8, 8)},
    };
    for (const auto& c : cases) {
        SpriteFrame* f = cache.spriteFrameByName(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->getTextureName(), c.texture) << c.name;
        EXPECT_EQ(f->getRect(), c.rect) << c.name;
        EXPECT_EQ(f->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(f->getOffset(), c.offset) << c.name;
        EXPECT_EQ(f->getOriginalSize(), c.original) << c.name;
    }
    // Four hero frames, two icons and one from the sheet without metadata.
    EXPECT_EQ(cache.spriteFrameCount(), 7u);
    EXPECT_EQ(cache.spriteFrameByName("hero_9.png"), nullptr);
    // Loading a sheet loads its picture too.
    EXPECT_TRUE(TextureCache::instance().hasTexture("drawing/heroes.png"));
    EXPECT_TRUE(TextureCache::instance().hasTexture("drawing/tiny.png"));
}

TEST_F(SpriteFrameCacheTest, BraceNotationReadsBadNumbersAsZero) {
    struct Case {
        const char* text;
        Rect rect;
    };
    // Each number is judged alone and keeps its position, so "{{1x,2},{3,4}}" loses just x.
    // Missing numbers read as 0 and extra ones are ignored. Negative values are kept for positions
    // but become 0 for widths and heights.
    const Case cases[] = {
        {"{{1,2},{3,4}}", Rect(1, 2, 3, 4)},
        {" { { -1.5 , 2 } , { 3 , 4.25 } } ", Rect(-1.5f, 2, 3, 4.25f)},
        {"{{1,2},{3}}", Rect(1, 2, 3, 0)},
        {"", Rect()},
        {"garbage", Rect()},
        {"{{1,2},{-3,4}}", Rect(1, 2, 0, 4)},     // a negative size is no size
        {"{{1e60,2},{3,4}}", Rect(0, 2, 3, 4)},   // out of range for a float
        {"{{nan,inf},{3,4}}", Rect(0, 0, 3, 4)},  // not finite
        {"{{1x,2},{3,4}}", Rect(0, 2, 3, 4)},
        {"{{1,2},{3,4},{5,6}}", Rect(1, 2, 3, 4)},
        {"{{,,,,,,,,}}", Rect()},
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteFrameCache::parseRect(c.text), c.rect) << c.text;
    // The same -8 survives in a point and turns into 0 in a size.
    EXPECT_EQ(SpriteFrameCache::parsePoint("{7,-8}"), Vec2(7, -8));
    EXPECT_EQ(SpriteFrameCache::parseSize("{7,-8}"), Size(7, 0));
}

// Each refused load returns false and must leave the cache untouched, so the count stays at 0.
TEST_F(SpriteFrameCacheTest, UnreadableSheetsAddNothing) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // A picture is not a property list; a missing file is no sheet.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("drawing/heroes.png"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("drawing/absent.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("drawing/anims.plist"));  // no "frames"
    EXPECT_EQ(cache.spriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetTakesOnlyItsOwnFrames) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("drawing/heroes.plist");
    cache.addSpriteFramesWithFile("drawing/icons.plist");
    // Added by hand under its own name, this frame belongs to no sheet and has to outlive the
    // removal of one.
    cache.addSpriteFrame(SpriteFrame::create("drawing/bar.png", Rect(0, 0, 10, 2)), "bar.png");
    ASSERT_EQ(cache.spriteFrameCount(), 7u);

    cache.removeSpriteFramesFromFile("drawing/heroes.plist");
    EXPECT_EQ(cache.spriteFrameByName("hero_0.png"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("gold.png"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("bar.png"), nullptr);
    // Of 4 + 2 + 1 frames the four heroes are gone, leaving two icons and the bar.
    EXPECT_EQ(cache.spriteFrameCount(), 3u);
    // Naming a sheet that was never loaded is harmless and changes nothing.
    cache.removeSpriteFramesFromFile("drawing/never-loaded.plist");
    EXPECT_EQ(cache.spriteFrameCount(), 3u);

    // A removed sheet can be loaded again.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("drawing/heroes.plist"));
    EXPECT_NE(cache.spriteFrameByName("hero_0.png"), nullptr);

    cache.removeSpriteFrames();
    EXPECT_EQ(cache.spriteFrameCount(), 0u);
}
