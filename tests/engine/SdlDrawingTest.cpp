#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "PictureFolder.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/BatchNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "engine/sdl/OffscreenView.h"
#include "engine/sdl/RenderTexture.h"

using namespace engine;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kBluePx{0, 0, 255, 255};

class SdlDrawingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = std::make_unique<PictureFolder>();
    }
    void TearDown() override {
        ArmatureDataManager::instance().clear();
        files.reset();
        EngineTest::TearDown();
    }
    // The pixel covering the design point (x + 0.5, y + 0.5) of a 1136 x 640 frame, y counted up.
    Color4B at(int x, int y) const { return view.pixelAt(x, 639 - y); }
    void draw() { view.draw(*scene); }
    struct Probe {
        int x, y;
        Color4B colour;
    };
    void expectPixels(std::initializer_list<Probe> probes) const {
        for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    }
    Sprite* sprite(const std::string& picture, Vec2 position, Vec2 anchor, Node* parent = nullptr,
                   int z = 0) {
        return place(Sprite::create(picture), position, anchor, parent, z);
    }
    Sprite* place(Sprite* s, Vec2 position, Vec2 anchor, Node* parent = nullptr, int z = 0) {
        s->setPosition(position);
        s->setAnchorPoint(anchor);
        (parent ? parent : scene)->addChild(s, z);
        return s;
    }

    std::unique_ptr<PictureFolder> files;
    OffscreenView view;
};

}  // namespace

TEST_F(SdlDrawingTest, ASpriteCoversItsPictureAtItsPointByItsAnchor) {
    files->solid("red.png", 10, 6, kRed);
    struct Case {
        Vec2 anchor;
        int left, bottom;  // the first covered design pixel for a sprite at (100, 50)
    };
    const Case cases[] = {{{0, 0}, 100, 50}, {{0.5f, 0.5f}, 95, 47}, {{1, 1}, 90, 44}};
    for (const auto& c : cases) {
        scene->removeAllChildren();
        sprite("red.png", {100, 50}, c.anchor);
        draw();
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
        EXPECT_EQ(at(c.left, c.bottom), kRedPx);
        EXPECT_EQ(at(c.left + 9, c.bottom + 5), kRedPx);
        EXPECT_EQ(at(c.left - 1, c.bottom), kBlack);
        EXPECT_EQ(at(c.left + 10, c.bottom), kBlack);
        EXPECT_EQ(at(c.left, c.bottom - 1), kBlack);
        EXPECT_EQ(at(c.left, c.bottom + 6), kBlack);
    }
}

TEST_F(SdlDrawingTest, NegativeScaleXMirrorsAboutTheAnchor) {
    // Left half red, right half blue.
    files->picture("halves.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
    Sprite* s = sprite("halves.png", {200, 100}, {0.5f, 0.5f});
    draw();
    EXPECT_EQ(at(197, 100), kRedPx);
    EXPECT_EQ(at(202, 100), kBluePx);
    s->setScaleX(-2);
    draw();
    // Twice as wide, blue now on the left, still centred on (200, 100).
    expectPixels({
        {192, 100, kBluePx},
        {199, 100, kBluePx},
        {200, 100, kRedPx},
        {207, 100, kRedPx},
        {191, 100, kBlack},
        {208, 100, kBlack},
    });
}

TEST_F(SdlDrawingTest, RotationTurnsClockwiseAboutTheAnchor) {
    // A bar 20 wide, 2 high, anchored at its left end: turned 90 degrees it points down.
    files->solid("bar.png", 20, 2, kGreen);
    Sprite* s = sprite("bar.png", {300, 300}, {0, 0.5f});
    s->setRotation(90);
    draw();
    expectPixels({
        {300, 290, kGreenPx},
        {300, 282, kGreenPx},
        {310, 300, kBlack},
        {300, 305, kBlack},
    });
}

TEST_F(SdlDrawingTest, HigherZAndLaterArrivalsAreDrawnOver) {
    files->solid("red.png", 10, 10, kRed);
    files->solid("blue.png", 10, 10, kBlue);
    files->solid("green.png", 10, 10, kGreen);
    // Same z: the later one on top. Higher z wins whatever the order.
    sprite("red.png", {50, 50}, {0, 0});
    sprite("blue.png", {55, 50}, {0, 0});
    sprite("green.png", {150, 50}, {0, 0}, nullptr, 3);
    sprite("blue.png", {155, 50}, {0, 0}, nullptr, 1);
    // A negative z child lies under its parent.
    Sprite* parent = sprite("red.png", {250, 50}, {0, 0});
    sprite("blue.png", {5, 0}, {0, 0}, parent, -1);
    sprite("green.png", {0, 5}, {0, 0}, parent, 0);
    draw();
    expectPixels({
        {57, 52, kBluePx},
        {52, 52, kRedPx},
        {157, 52, kGreenPx},
        {162, 52, kBluePx},
        {257, 52, kRedPx},    // parent over its z -1 child
        {262, 52, kBluePx},   // the child where the parent is not
        {252, 57, kGreenPx},  // z 0 child over its parent
    });
}

TEST_F(SdlDrawingTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    files->solid("red.png", 10, 10, kRed);
    Sprite* parent = sprite("red.png", {50, 50}, {0, 0});
    sprite("red.png", {30, 0}, {0, 0}, parent);
    sprite("red.png", {200, 50}, {0, 0});
    parent->setVisible(false);
    draw();
    expectPixels({
        {55, 55, kBlack},
        {85, 55, kBlack},
        {205, 55, kRedPx},
    });
}

TEST_F(SdlDrawingTest, OpacityAndColourBlendAndCascade) {
    files->solid("white.png", 10, 10, kWhite);
    Sprite* half = sprite("white.png", {50, 50}, {0, 0});
    half->setOpacity(128);
    Sprite* tinted = sprite("white.png", {100, 50}, {0, 0});
    tinted->setColor({255, 0, 0});
    // A faded parent fades a cascading child; a child that does not cascade keeps its own.
    Sprite* parent = sprite("white.png", {150, 50}, {0, 0});
    parent->setOpacity(0);
    Sprite* cascading = sprite("white.png", {0, 20}, {0, 0}, parent);
    cascading->setCascadeOpacityEnabled(true);
    cascading->setOpacity(255);
    sprite("white.png", {20, 20}, {0, 0}, parent);
    draw();
    EXPECT_NEAR(at(55, 55).r, 128, 1);
    expectPixels({
        {105, 55, kRedPx},
        {155, 55, kBlack},
        {155, 75, kBlack},
        {175, 75, {255, 255, 255, 255}},
    });
}

TEST_F(SdlDrawingTest, AColourLayerFillsItsSizeWithItsColourAndOpacity) {
    LayerColor* under = LayerColor::create({255, 0, 0, 255}, 100, 100);
    under->setPosition(10, 10);
    scene->addChild(under);
    LayerColor* over = LayerColor::create({0, 0, 255, 128}, 50, 40);
    over->setPosition(30, 20);
    scene->addChild(over);
    draw();
    EXPECT_EQ(at(15, 15), kRedPx);
    const Color4B mixed = at(40, 30);
    EXPECT_NEAR(mixed.r, 127, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
    expectPixels({
        {85, 30, kRedPx},  // right of the blue layer's 50 points
        {40, 60, kRedPx},  // above its 40 points
        {115, 15, kBlack},
    });
}

TEST_F(SdlDrawingTest, ALabelDrawsGlyphPixelsInItsColourInsideItsBox) {
    Label* label = Label::create("中文 Text", "微软雅黑", 32);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 300);
    label->setColor({255, 255, 0});
    scene->addChild(label);
    draw();
    const Size box = label->getContentSize();
    int lit = 0, outside = 0;
    for (int y = 280; y < 380; ++y)
        for (int x = 80; x < 400; ++x) {
            const Color4B c = at(x, y);
            if (c == kBlack) continue;
            const bool inBox = x >= 98 && x < 102 + int(box.width) && y >= 296 && y < 304 + int(box.height);
            (inBox ? lit : outside)++;
            EXPECT_EQ(c.b, 0) << x << "," << y;  // yellow over black has no blue
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlDrawingTest, SheetFramesDrawUprightRotatedAndTrimmed) {
    // Sheet 8 x 6: frame "up" lies upright at (0, 0) 3 x 2 (top row red, bottom row blue); frame
    // "turned" is the same picture turned a quarter clockwise at (4, 0), covering 2 x 3; frame
    // "trimmed" is "up" cut out of a 7 x 4 original, moved 1 right of centre.
    files->picture("sheet.png", 8, 6, [](int x, int y) {
        if (x < 3 && y < 2) return y == 0 ? kRed : kBlue;
        if (x >= 4 && x < 6 && y < 3) return x == 5 ? kRed : kBlue;
        return SDL_Color{0, 0, 0, 0};
    });
    files->file("sheet.plist", R"(<plist><dict><key>frames</key><dict>
      <key>up</key><dict><key>frame</key><string>{{0,0},{3,2}}</string><key>offset</key><string>{0,0}</string>
        <key>rotated</key><false/><key>sourceSize</key><string>{3,2}</string></dict>
      <key>turned</key><dict><key>frame</key><string>{{4,0},{3,2}}</string><key>offset</key><string>{0,0}</string>
        <key>rotated</key><true/><key>sourceSize</key><string>{3,2}</string></dict>
      <key>trimmed</key><dict><key>frame</key><string>{{0,0},{3,2}}</string><key>offset</key><string>{1,0}</string>
        <key>rotated</key><false/><key>sourceSize</key><string>{7,4}</string></dict>
    </dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>)");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    for (const char* name : {"up", "turned"}) {
        scene->removeAllChildren();
        place(Sprite::createWithSpriteFrameName(name), {100, 100}, {0, 0});
        draw();
        SCOPED_TRACE(name);
        for (int x = 100; x < 103; ++x) {
            EXPECT_EQ(at(x, 101), kRedPx);   // top row
            EXPECT_EQ(at(x, 100), kBluePx);  // bottom row
        }
        EXPECT_EQ(at(103, 100), kBlack);
        EXPECT_EQ(at(100, 102), kBlack);
    }
    scene->removeAllChildren();
    place(Sprite::createWithSpriteFrameName("trimmed"), {100, 100}, {0, 0});
    draw();
    // Original 7 x 4, trimmed 3 x 2 centred at (3.5, 2) then 1 right: x 3..6, y 1..3.
    expectPixels({
        {103, 102, kRedPx},
        {105, 101, kBluePx},
        {102, 101, kBlack},
        {106, 101, kBlack},
    });
}

TEST_F(SdlDrawingTest, AnArmatureDrawsEachBoneDisplayByTheBoneTransform) {
    files->solid("parts.png", 4, 4, kRed);
    files->file("parts.plist", R"(<plist><dict><key>frames</key><dict>
      <key>body.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>
    </dict></dict></plist>)");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("parts.plist"));
    // The arm is turned a quarter clockwise: its hand, 20 along it, lies 20 below the body.
    ASSERT_TRUE(ArmatureDataManager::instance().addSkeleton("DRAWN", R"(<skeleton>
      <bone name="body" x="40" y="30" display="body.png"/>
      <bone name="arm" parent="body" rotation="90"/>
      <bone name="hand" parent="arm" x="20" display="body.png"/>
    </skeleton>)"));
    BatchNode* batch = BatchNode::create();
    scene->addChild(batch);
    Armature* figure = Armature::create("DRAWN");
    ASSERT_TRUE(figure);
    figure->setPosition(300, 200);
    batch->addChild(figure);
    draw();
    // Displays are centred on their bones: body at (340, 230), hand at (340, 210).
    expectPixels({
        {338, 228, kRedPx},
        {341, 231, kRedPx},
        {338, 208, kRedPx},
        {341, 211, kRedPx},
        {340, 220, kBlack},
        {342, 228, kBlack},
    });
    // Mirrored figures put their bones on the other side of the armature's point.
    figure->setScaleX(-1);
    draw();
    EXPECT_EQ(at(259, 229), kRedPx);
    EXPECT_EQ(at(340, 230), kBlack);
}

TEST_F(SdlDrawingTest, AMissingOrCorruptPictureDrawsNothingAndIsReportedOnce) {
    // A valid PNG header over nonsense: the headless engine sizes it, decoding fails.
    files->solid("good.png", 4, 4, kRed);
    std::string broken;
    {
        std::ifstream in(files->path("good.png"), std::ios::binary);
        broken.assign(std::istreambuf_iterator<char>(in), {});
    }
    files->file("broken.png", broken.substr(0, 33) + std::string(40, 'x'));
    sprite("broken.png", {10, 10}, {0, 0});
    sprite("missing.png", {20, 10}, {0, 0});
    sprite("good.png", {40, 10}, {0, 0});
    testing::internal::CaptureStderr();
    draw();
    draw();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(at(11, 11), kBlack);
    EXPECT_EQ(at(41, 11), kRedPx);
    const auto first = said.find("broken.png");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("broken.png", first + 1), std::string::npos) << said;
}

TEST_F(SdlDrawingTest, TheDesignSizeIsStretchedOverTheSurface) {
    files->solid("red.png", 20, 20, kRed);
    OffscreenView half(568, 320);
    sprite("red.png", {100, 100}, {0, 0});
    half.draw(*scene);
    // (100, 100)..(120, 120) in design points is (50, 160)..(60, 150) in pixels from the top.
    EXPECT_EQ(half.pixelAt(50, 269), kRedPx);
    EXPECT_EQ(half.pixelAt(59, 260), kRedPx);
    EXPECT_EQ(half.pixelAt(60, 265), kBlack);
    EXPECT_EQ(half.pixelAt(55, 259), kBlack);
}

TEST_F(SdlDrawingTest, ARenderTextureReadsBackAndSavesAnUprightPng) {
    files->picture("corner.png", 4, 2, [](int x, int y) { return y == 0 ? kRed : (x < 2 ? kGreen : kBlue); });
    RefPtr<RenderTexture> rt = RenderTexture::create(6, 4);
    Sprite* s = Sprite::create("corner.png");
    s->setAnchorPoint({0, 0});
    s->setPosition(1, 1);
    rt->draw(*s);
    // Counted from the bottom left: the picture's top row is y 2, its bottom row y 1.
    EXPECT_EQ(rt->pixelAt(1, 2), kRedPx);
    EXPECT_EQ(rt->pixelAt(1, 1), kGreenPx);
    EXPECT_EQ(rt->pixelAt(4, 1), kBluePx);
    EXPECT_EQ(rt->pixelAt(0, 0), (Color4B{0, 0, 0, 0}));
    const auto rows = rt->readPixels();
    ASSERT_EQ(rows.size(), 6u * 4u * 4u);
    EXPECT_EQ(rows[(1 * 6 + 1) * 4], 255);  // top row first: row 1 is the picture's red row

    const std::string out = files->path("out.png");
    ASSERT_TRUE(rt->saveToFile(out));
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(rgba->w, 6);
    ASSERT_EQ(rgba->h, 4);
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels);
    auto px = [&](int x, int y) {
        const Uint8* q = p + y * rgba->pitch + 4 * x;
        return Color4B{q[0], q[1], q[2], q[3]};
    };
    EXPECT_EQ(px(1, 1), kRedPx);
    EXPECT_EQ(px(1, 2), kGreenPx);
    EXPECT_EQ(px(4, 2), kBluePx);
    EXPECT_EQ(px(0, 3).a, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    // Its texture lies upside down: a sprite of it stands upright when mirrored vertically.
    Sprite* shown = rt->createSprite();
    shown->setAnchorPoint({0, 0});
    shown->setScaleY(-1);
    shown->setPosition(500, 104);
    scene->addChild(shown);
    draw();
    EXPECT_EQ(at(501, 102), kRedPx);
    EXPECT_EQ(at(501, 101), kGreenPx);
}

TEST_F(SdlDrawingTest, TransitionsDrawBothScenesAndEndOnTheNewOne) {
    // A small surface: every kind is drawn for every frame of its run.
    OffscreenView small(142, 80);
    small.attach();
    auto filled = [](Color4B c) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(c));
        return s;
    };
    for (int kind = 1; kind <= kTransitionKindCount; ++kind) {
        Director::instance().replaceScene(filled(kRedPx));
        step(1);
        Director::instance().replaceScene(
            TransitionScene::create(TransitionKind(kind), 0.5f, filled(kBluePx)));
        step(1);
        SCOPED_TRACE(kind);
        step(14);  // about half way: something of either scene shows
        int shown = 0;
        for (int y = 0; y < 80; y += 4)
            for (int x = 0; x < 142; x += 4) shown += small.pixelAt(x, y) != kBlack;
        EXPECT_GT(shown, 0);
        step(20);
        EXPECT_TRUE(Director::instance().getRunningScene() &&
                    !Director::instance().getRunningScene()->isTransition());
        EXPECT_EQ(small.pixelAt(1, 1), kBluePx);
        EXPECT_EQ(small.pixelAt(140, 78), kBluePx);
    }
    small.detach();
}

TEST_F(SdlDrawingTest, AMoveInTransitionSlidesTheNewSceneOverTheOld) {
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create({0, 0, 255, 255}));
    view.attach();
    Director::instance().replaceScene(TransitionScene::create(TransitionKind::MoveInLeft, 1.0f, next));
    step(31);  // half of 60 frames after the transition started
    // The new scene has come half way in from the left.
    EXPECT_EQ(at(100, 320), kBluePx);
    EXPECT_EQ(at(1000, 320), kRedPx);
    view.detach();
}
