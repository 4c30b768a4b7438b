// The loading screen's three steps on the shipped content, from its first frame to the switch to
// the start screen: headless frames as fast as they go while the workers read in real time, and
// frames paced at 60 a second as in the window. Then building the main menu and the settings
// screen, each against one frame of 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "effects/GameRegistries.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UILayer.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/OffscreenView.h"
#include "figures/KVUtilsArmature.h"
#include "model/KV_GameProgress.h"
#include "screens/LoadingScene.h"
#include "screens/MainMenuScene.h"
#include "screens/SettingScene.h"

namespace {

void useShippedData() {
    engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_CN);
    g_isSoundOn = false;
    g_isMusicOn = false;
}

// paced: frames at the window's 60 a second, as a player sees them; else as fast as they go.
// drawn: every frame drawn off-screen as in the window, whose back end also decodes the atlases'
// pixels on the workers.
void loadingScreen(benchmark::State& state, bool paced, bool drawn = false) {
    std::unique_ptr<engine::OffscreenView> view;
    if (drawn) view = std::make_unique<engine::OffscreenView>();
    useShippedData();
    engine::Director& director = engine::Director::instance();
    bool switched = false;
    SceneManager* manager = SceneManager::getInstance();
    manager->registerScreen(en_LoadingScene, []() -> engine::Layer* { return LoadingScene::create(); });
    manager->registerScreen(en_StartGameScene, [&switched]() -> engine::Layer* {
        switched = true;
        return engine::UILayer::create();
    });
    InstallGameRegistries();
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A first start: nothing loaded yet.
        director.reset();
        KVUtils::Armature_Uninstall();
        DataPool::instance().releaseGameData();
        engine::ArmatureDataManager::instance().clear();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::ImageStore::instance().clear();
        LoadingScene::static_nLoadStep = 1;
        switched = false;
        manager->changeScene(en_LoadingScene, false);
        const uint64_t first = director.getFrameCount();
        state.ResumeTiming();
        auto next = std::chrono::steady_clock::now();
        while (!switched) {
            director.stepFrames(1);
            if (view && director.getRunningScene()) view->draw(*director.getRunningScene());
            if (!paced) continue;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        frames += static_cast<double>(director.getFrameCount() - first);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    manager->registerScreen(en_LoadingScene, nullptr);
    manager->registerScreen(en_StartGameScene, nullptr);
    director.reset();
}

void BM_LoadingScreen(benchmark::State& state) {
    loadingScreen(state, false);
}
BENCHMARK(BM_LoadingScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_LoadingScreenPaced(benchmark::State& state) {
    loadingScreen(state, true);
}
BENCHMARK(BM_LoadingScreenPaced)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_LoadingScreenPacedDrawn(benchmark::State& state) {
    loadingScreen(state, true, true);
}
BENCHMARK(BM_LoadingScreenPacedDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

template <class Screen>
void buildScreen(benchmark::State& state) {
    useShippedData();
    DataPool& pool = DataPool::instance();
    InstallGameRegistries();
    pool.prepareGameData();
    pool.loadGameProgress();
    pool.nickName = "Wanderer";
    pool.golds = 2000;
    pool.money = 100;
    pool.maxStamina = 100;
    pool.staminaRestoreTime = 300;
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    director.runWithScene(scene.get());
    director.stepFrames(1);
    for (auto _ : state) {
        Screen* screen = Screen::create();
        scene->addChild(screen);
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        screen->removeFromParent(true);
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    director.reset();
}

void BM_MainMenuBuild(benchmark::State& state) {
    buildScreen<MainMenuScene>(state);
}
BENCHMARK(BM_MainMenuBuild)->Unit(benchmark::kMillisecond);

void BM_SettingsBuild(benchmark::State& state) {
    buildScreen<SettingScene>(state);
}
BENCHMARK(BM_SettingsBuild)->Unit(benchmark::kMillisecond);

}  // namespace
