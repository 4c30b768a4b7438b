#include <SDL.h>
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "../engine/PictureFolder.h"
#include "engine/ImageView.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/OffscreenView.h"
#include "screens/KVUtilsPicture.h"

using namespace engine;

namespace {

class MapPictureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = std::make_unique<PictureFolder>();
    }
    void TearDown() override {
        files.reset();
        EngineTest::TearDown();
    }
    // The pixel (x, y) of a texture's pixels, counted from the top left of its rows.
    static Color4B texel(Texture2D* t, int x, int y) {
        SDL_Surface* s = ImageStore::instance().pixelsOf(t);
        if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
    // A 400 x 300 blue map with a 10 x 10 red stage marker at (200, 150).
    Node* map() {
        Node* panel = Node::create();
        panel->setContentSize({400, 300});
        panel->addChild(LayerColor::create({0, 0, 255, 255}, 400, 300));
        LayerColor* marker = LayerColor::create({255, 0, 0, 255}, 10, 10);
        marker->setPosition(200, 150);
        panel->addChild(marker);
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(568, 320);
        scene->addChild(panel);
        return panel;
    }
    ImageView* frame(Vec2 at) {
        ImageView* picture = ImageView::create();
        picture->setContentSize({60, 40});
        picture->setAnchorPoint({0, 0});
        picture->setPosition(at);
        scene->addChild(picture, 10);
        return picture;
    }

    std::unique_ptr<PictureFolder> files;
};

}  // namespace

TEST_F(MapPictureTest, GreyValuesAreTwiceTheWeightedSumCappedAndAlphaKept) {
    struct Case {
        SDL_Color in;
        uint8_t grey;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, 255},  // 2 x 255 is capped: white stays white
        {{0, 0, 100, 255}, 60},       // blue weighs 0.3
        {{0, 100, 0, 255}, 120},      // green 0.6
        {{100, 0, 0, 255}, 20},       // red 0.1
        {{10, 20, 30, 128}, 44},      // 1 + 12 + 9 = 22, alpha untouched
        {{1, 1, 1, 255}, 0},          // 0.3 + 0.6 + 0.1 truncates to 0
        {{0, 0, 0, 0}, 0},
    };
    const int n = static_cast<int>(std::size(cases));
    files->picture("row.png", n, 1, [&](int x, int) { return cases[x].in; });
    Sprite* grey = KVUtils::MakeGraySpiteWithTexture(TextureCache::instance().addImage("row.png"));
    ASSERT_TRUE(grey && grey->getTexture());
    EXPECT_EQ(grey->getContentSize(), Size(float(n), 1));
    for (int x = 0; x < n; ++x) {
        const Color4B c = texel(grey->getTexture(), x, 0);
        SCOPED_TRACE(x);
        EXPECT_EQ(c.r, cases[x].grey);
        EXPECT_EQ(c.g, cases[x].grey);
        EXPECT_EQ(c.b, cases[x].grey);
        EXPECT_EQ(c.a, cases[x].in.a);
    }
    // No pixels, no picture, no crash.
    Sprite* none = KVUtils::MakeGraySpiteWithTexture(nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getTexture(), nullptr);
}

TEST_F(MapPictureTest, TheClippingPanelCentresTheMapPointAndRestoresThePanel) {
    Node* panel = map();
    ImageView* picture = frame({500, 300});
    // Scale 0.5: the cut is 120 x 80 map points, origin (60 - 205, 40 - 155), so the map point
    // (205, 155), the marker's centre, lies at the cut's centre (60, 40).
    Sprite* cut = KVUtils::GetMapClippingPanel(panel, picture, {205, 155}, 0.5f, false);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->getParent(), picture);
    EXPECT_EQ(cut->getContentSize(), Size(120, 80));
    EXPECT_FLOAT_EQ(cut->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(cut->getScaleY(), -0.5f);
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), Vec2(568, 320));

    // The picture lies upside down: its rows start at the bottom of the cut. The marker covers
    // cut points 55..65 x 35..45, the rest is map blue.
    Texture2D* t = cut->getTexture();
    EXPECT_EQ(texel(t, 60, 40), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(texel(t, 55, 35), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(texel(t, 64, 44), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(texel(t, 54, 40), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(texel(t, 60, 45), (Color4B{0, 0, 255, 255}));
    // The cut's bottom-left corner is map point (145, 115).
    EXPECT_EQ(texel(t, 0, 0), (Color4B{0, 0, 255, 255}));

    // On screen the sprite stands upright, half size, centred on the picture's origin.
    scene->removeChild(panel);
    OffscreenView view;
    view.draw(*scene);
    auto at = [&](int x, int y) { return view.pixelAt(x, 639 - y); };
    EXPECT_EQ(at(500, 300), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(504, 300), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(at(500, 304), (Color4B{0, 0, 255, 255}));
}

TEST_F(MapPictureTest, AGreyStagePictureIsGreyAndTinted) {
    Node* panel = map();
    ImageView* picture = frame({500, 300});
    Sprite* cut = KVUtils::GetMapClippingPanel(panel, picture, {205, 155}, 0.5f, true);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->getColor(), (Color3B{143, 87, 43}));
    // Red 255 gives 2 x 25 = 50, blue 255 gives 2 x 76 = 152.
    EXPECT_EQ(texel(cut->getTexture(), 60, 40), (Color4B{50, 50, 50, 255}));
    EXPECT_EQ(texel(cut->getTexture(), 20, 60), (Color4B{152, 152, 152, 255}));
    EXPECT_EQ(KVUtils::GetMapClippingPanel(nullptr, picture, {0, 0}, 1, false), nullptr);
    EXPECT_EQ(KVUtils::GetMapClippingPanel(panel, picture, {0, 0}, 0, false), nullptr);
}
