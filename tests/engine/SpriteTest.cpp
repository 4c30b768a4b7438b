/*
 * Checks what a sprite takes from a frame or a picture: texture, rectangle, rotation, offset and
 * size. The fixture loads two sheets into the shared frame cache, so sprites can be made or
 * changed by frame name. Other tests cover what happens when the picture is missing and when a
 * batch node is offered children it cannot hold; in both cases the program goes on, and the batch
 * reports its refusals on stderr.
 */
#include <string>

#include "DrawingFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;

class SpriteTest : public DrawingTest {
  protected:
    void SetUp() override {
        // The base setup runs first, because the sheets are found through the environment that it
        // prepares.
        DrawingTest::SetUp();
        SpriteFrameCache::instance().addSpriteFramesWithFile("drawing/heroes.plist");
        SpriteFrameCache::instance().addSpriteFramesWithFile("drawing/icons.plist");
    }
};

TEST_F(SpriteTest, SpriteFromAFrameNameHasTheFramesSizeAndPlace) {
    // hero_1 is trimmed to 14 x 20 and turned in the sheet; drawn, it is 16 x 24.
    Sprite* s = Sprite::createWithSpriteFrameName("hero_1.png");
    ASSERT_NE(s, nullptr);
    // The content size is the untrimmed 16 x 24, while the texture rectangle keeps the trimmed 14
    // x 20; the offset places the smaller part within the larger.
    EXPECT_EQ(s->getContentSize(), Size(16, 24));
    EXPECT_EQ(s->getTextureName(), "drawing/heroes.png");
    ASSERT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 64u);
    EXPECT_EQ(s->getTextureRect(), Rect(16, 0, 14, 20));
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->getOffsetPosition(), Vec2(1, -2));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Another frame of another sheet changes picture, place and size.
    s->setSpriteFrame("gold.png");
    EXPECT_EQ(s->getTextureName(), "drawing/tiny.png");
    EXPECT_EQ(s->getContentSize(), Size(3, 5));
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::instance().spriteFrameByName("gold.png")));
    // Unknown names and null frames leave the sprite as it was.
    s->setSpriteFrame("nowhere.png");
    s->setDisplayFrame(nullptr);
    EXPECT_EQ(s->getTextureName(), "drawing/tiny.png");
    EXPECT_EQ(s->getTextureRect(), Rect(1, 1, 2, 3));
}

TEST_F(SpriteTest, SpriteFromAPictureShowsAllOfIt) {
    Sprite* s = Sprite::create("drawing/bar.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 2));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 10, 2));
    EXPECT_FALSE(s->isTextureRectRotated());
    // A new picture resets the rectangle to the whole of it, so nothing remains of the former 10 x
    // 2.
    s->setTexture("drawing/heroes.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 64, 32));
}

// Creation never returns null for missing art, so callers can add and place the sprite as usual.
TEST_F(SpriteTest, SpriteWithAMissingPictureStillExistsWithSizeZero) {
    Sprite* fromFile = Sprite::create("drawing/absent.png");
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("nowhere.png");
    for (Sprite* s : {fromFile, fromFrame}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_EQ(s->getTexture(), nullptr);
        scene->addChild(s);
        s->setPosition(5, 5);
    }
    // Runs the scene with both sprites in it, to show that a null texture does no harm there.
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(fromFile->getTextureName(), "drawing/absent.png");
}

TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsPicture) {
    SpriteBatchNode* batch = SpriteBatchNode::create("drawing/heroes.png");
    scene->addChild(batch);
    testing::internal::CaptureStderr();
    batch->addChild(Sprite::createWithSpriteFrameName("hero_0.png"));
    // Passes 2 as the order and 7 as the tag; the tag is used below to find the child.
    batch->addChild(Sprite::createWithSpriteFrameName("hero_3.png"), 2, 7);
    batch->addChild(Sprite::createWithSpriteFrameName("gold.png"));  // another sheet's picture
    batch->addChild(Node::create());
    batch->addChild(Sprite::create("drawing/bar.png"), 0, "bar");
    const std::string err = testing::internal::GetCapturedStderr();

    // Only hero_0 and hero_3 use the batch's picture; the other three children are refused.
    ASSERT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_NE(batch->getChildByTag(7), nullptr);
    EXPECT_EQ(batch->getChildByName("bar"), nullptr);
    // A refusal names the foreign picture, or says that the node is not a sprite.
    EXPECT_NE(err.find("drawing/tiny.png"), std::string::npos) << err;
    EXPECT_NE(err.find("not a sprite"), std::string::npos) << err;
    EXPECT_NE(err.find("drawing/bar.png"), std::string::npos) << err;
    EXPECT_EQ(batch->getTexture(), TextureCache::instance().getTextureForKey("drawing/heroes.png"));
}
