/*
 * Draws into an off-screen view and reads single pixels back to check pictures loaded in the
 * background, particles and sliders. The fixture supplies a folder for small one-colour pictures;
 * a test fills it, hangs nodes into the scene, calls view->draw() and looks at the result through
 * at(). Background loads are answered while frames run, so the waiting loops keep calling step().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "PictureFolder.h"
#include "engine/ParticleSystem.h"
#include "engine/PlistReader.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/OffscreenView.h"

using namespace engine;

namespace {

class SdlBackgroundPicturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = std::make_unique<PictureFolder>();
    }
    // The reverse order of SetUp: the folder goes while the engine fixture still stands.
    void TearDown() override {
        files.reset();
        EngineTest::TearDown();
    }
    // Takes y counted up, while the view counts rows from the top: at(300, 325) reads row 314. It
    // needs the view, so it must not be called after view.reset().
    Color4B at(int x, int y) const { return view->pixelAt(x, 639 - y); }

    std::unique_ptr<PictureFolder> files;
    std::unique_ptr<OffscreenView> view = std::make_unique<OffscreenView>();
};

TEST_F(SdlBackgroundPicturesTest, PicturesReadInTheBackgroundArriveDecoded) {
    files->solid("atlas.png", 16, 8, kBlue);
    Texture2D* texture = nullptr;
    bool answered = false;
    TextureCache::instance().addImageAsync("atlas.png", [&](Texture2D* t) {
        texture = t;
        answered = true;
    });
    // Keeps a lost answer from hanging the test. The second wait below shares this deadline.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A separate flag ends the wait even if the answer is a null texture.
    while (!answered && std::chrono::steady_clock::now() < giveUp) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(texture, nullptr);
    // Decoded on the worker: no frame has drawn it yet, and its pixels are there.
    EXPECT_TRUE(ImageStore::instance().holds(texture));
    Sprite* sprite = Sprite::create("atlas.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    view->draw(*scene);
    EXPECT_EQ(at(100, 100), (Color4B{0, 0, 255, 255}));

    // Without a drawing back end the picture is only read, as headless.
    view.reset();
    // Both stores are emptied so that the second request has to read the file again and no pixels
    // from the first load remain.
    TextureCache::instance().removeAllTextures();
    ImageStore::instance().clear();
    answered = false;
    TextureCache::instance().addImageAsync("atlas.png", [&](Texture2D* t) {
        texture = t;
        answered = true;
    });
    while (!answered && std::chrono::steady_clock::now() < giveUp) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(ImageStore::instance().holds(texture));
}

TEST_F(SdlBackgroundPicturesTest, ParticlesAndSlidersAreDrawn) {
    files->solid("glow.png", 8, 8, kWhite);
    // Start and finish values are equal, so the particle looks the same at whatever age it is
    // drawn.
    const std::string doc =
        "<plist><dict><key>maxParticles</key><integer>1</integer><key>particleLifespan</key><real>0.4</real>"
        "<key>startParticleSize</key><real>40</real><key>finishParticleSize</key><real>40</real>"
        "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
        "<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
        "<key>textureFileName</key><string>glow.png</string></dict></plist>";
    RefPtr<ParticleSystem> fire(ParticleSystem::createWithDictionary(PlistReader::parse(doc), ""));
    ASSERT_TRUE(fire);
    fire->setPosition(300, 300);
    scene->addChild(fire.get());
    // Thirty frames are 0.5 s: the first particle was born at 0.4 s, and the next is not due until
    // 0.8 s.
    step(30);  // one particle every 0.4 s, living 0.4 s
    ASSERT_EQ(fire->getParticleCount(), 1u);
    view->draw(*scene);
    EXPECT_EQ(at(300, 300), (Color4B{255, 0, 0, 255}));  // the white glow tinted red
    // The square reaches 20 points from its centre, and this pixel lies 25 above it.
    EXPECT_EQ(at(300, 325), (Color4B{0, 0, 0, 255}));    // 40 points wide, no more

    files->solid("bar.png", 100, 10, kBlue);
    files->solid("fill.png", 100, 10, kGreen);
    files->solid("ball.png", 6, 6, kRed);
    Slider* slider = Slider::create();
    slider->loadBarTexture("bar.png");
    slider->loadProgressBarTexture("fill.png");
    // The same picture in all three places makes the ball red whichever of them is shown.
    slider->loadSlidBallTextures("ball.png", "ball.png", "ball.png");
    slider->setContentSize({100, 10});
    slider->setAnchorPoint({0, 0});
    slider->setPosition(500, 100);
    // The bar spans x 500 to 600, so 40 % puts the edge of the filling at 540. The ball, 6 wide,
    // covers about 537 to 543 and leaves the points checked at 510 and 580 free.
    slider->setPercent(40);
    scene->addChild(slider);
    view->draw(*scene);
    EXPECT_EQ(at(510, 105), (Color4B{0, 255, 0, 255}));  // filled part
    EXPECT_EQ(at(580, 105), (Color4B{0, 0, 255, 255}));  // the rest of the bar
    EXPECT_EQ(at(540, 105), (Color4B{255, 0, 0, 255}));  // the ball at 40 %
}

}  // namespace
