/*
 * Tests how the design resolution follows from the frame size, and what the application delegate
 * does at launch, on going to the background and on returning. The tests drive the shared director
 * directly, with a silent audio engine, temporary language files and a bare layer in place of the
 * loading screen. Because the director, text factory and scene manager are shared, the guard and
 * fixture put back settings that the tests change.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TempDataRoot.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SilentAudioEngine.h"

namespace engine {
// Lives in the namespace of Size so that the test library finds it by argument lookup and prints a
// failed comparison as, say, 1136 x 852.
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}
}  // namespace engine

namespace {

// The headless frame of the engine, put back after each test that changes it.
constexpr engine::Size kHeadlessFrame{1136, 640};

// Sets a frame size for one scope. The destructor restores the headless frame even when a failed
// assertion leaves the test early.
class FrameSize {
  public:
    explicit FrameSize(engine::Size frame) { engine::Director::instance().setFrameSize(frame); }
    ~FrameSize() { engine::Director::instance().setFrameSize(kHeadlessFrame); }
};

TEST(DesignResolution, PicksTheCandidateOfNearestRatio) {
    struct Case {
        engine::Size frame;
        engine::Size design;
    };
    const Case cases[] = {
        {{2048, 1536}, {1136, 852}},  // 1.333
        {{1920, 1080}, {1136, 640}},  // 1.778
        {{960, 640}, {1136, 758}},    // 1.5
        {{1280, 800}, {1136, 758}},   // 1.6: 0.1 from 1.5, 0.17 from 1.77
        {{640, 1136}, {1136, 852}},   // portrait 0.563, nearest to 1.33
        {{1136, 640}, {1136, 640}},   // the headless frame
        {{1132, 800}, {1136, 852}},   // 1.415, as far from 1.33 as from 1.5: the earlier wins
        {{1308, 800}, {1136, 758}},   // 1.635, as far from 1.5 as from 1.77: the earlier wins
        {{5000, 1000}, {1136, 852}},  // 3.0 or more from every candidate
        {{1136, 0}, {1136, 852}},     // no height: no ratio to compare
        {{0, 0}, {1136, 852}},
    };
    for (const auto& c : cases) {
        // The function under test takes no argument and reads the frame from the director, so the
        // guard has to be in place before the call.
        FrameSize frame(c.frame);
        const engine::Size design = size_DesignResolutionSize();
        EXPECT_EQ(design, c.design) << c.frame.width << " x " << c.frame.height;
    }
}

class AppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // The raw pointer is taken before ownership moves to AudioEngine; the tests use it to ask
        // what is playing.
        audio = silent.get();
        engine::AudioEngine::install(std::move(silent));
        data.writeLanguage("config/LANGUAGE_CN.plist", {{"ID_LOADING", "加载中"}});
        data.writeLanguage("config/LANGUAGE_EN.plist", {{"ID_LOADING", "Loading"}});
        // Starts in English, so that finding Chinese after the launch shows that launching changed
        // the language.
        Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_EN);
        // The named empty layer lets a test recognise the loading screen without loading its real
        // layout.
        SceneManager::getInstance()->registerScreen(en_LoadingScene, [] {
            engine::Layer* screen = engine::Layer::create();
            screen->setName("loading");
            return screen;
        });
    }
    void TearDown() override {
        // The creator refers to a test layer, so it is taken out again before other tests run.
        SceneManager::getInstance()->registerScreen(en_LoadingScene, nullptr);
        engine::Director::instance().reset();
        // Launching changes the design size and the premultiplied alpha setting of the shared
        // director; both are put back here.
        engine::Director::instance().setDesignResolutionSize(kHeadlessFrame);
        engine::Director::instance().setPVRImagesHavePremultipliedAlpha(false);
    }

    TempDataRoot data;
    engine::SilentAudioEngine* audio = nullptr;
};

TEST_F(AppDelegateTest, LaunchingSetsUpTheDisplayTextsAndRandomnessAndShowsTheLoadingScreen) {
    FrameSize frame({2048, 1536});
    AppDelegate app;
    app.setRandomSeed(4242);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    auto& director = engine::Director::instance();
    EXPECT_EQ(director.getWinSize(), engine::Size(1136, 852));
    EXPECT_TRUE(director.isPVRImagesHavePremultipliedAlpha());

    // The generator continues from the given seed.
    const long drawn = lrand48();
    // Seeding again replays the sequence from its start. Equal numbers therefore mean that
    // launching used the seed 4242 and that nothing had drawn from the generator before the line
    // above.
    srand48(4242);
    EXPECT_EQ(drawn, lrand48());

    EXPECT_EQ(Singleton<KV_TextFactory>::instance().en_text_factory_language, KV_TextFactory::LANGUAGE_CN);
    EXPECT_EQ(KV_TextFactory::GetMsg("ID_LOADING"), "加载中");

    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_LoadingScene);
    // Asserted rather than expected, because the next lines follow these pointers.
    ASSERT_NE(director.getRunningScene(), nullptr);
    ASSERT_NE(director.getRunningScene()->getChildByName("loading"), nullptr);
    EXPECT_TRUE(director.getRunningScene()->getChildByName("loading")->isRunning());
}

TEST_F(AppDelegateTest, BackgroundStopsTheFramesAndPausesTheMusicUntilTheReturn) {
    AppDelegate app;
    app.setRandomSeed(1);
    app.applicationDidFinishLaunching();
    audio->playBackgroundMusic("snd/MUSIC_LOADING.mp3", true);
    auto& director = engine::Director::instance();
    const uint64_t framesBefore = director.getFrameCount();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Ten steps while stopped must leave the counter alone, and the single step after the return
    // must add exactly one, so the skipped frames are not made up later.
    director.stepFrames(10);
    EXPECT_EQ(director.getFrameCount(), framesBefore);

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "snd/MUSIC_LOADING.mp3");
    director.stepFrames(1);
    EXPECT_EQ(director.getFrameCount(), framesBefore + 1);
}

}  // namespace
