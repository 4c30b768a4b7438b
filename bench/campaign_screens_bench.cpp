// Building each campaign and result screen of the shipped layouts, pictures and campaign, as a
// screen switch or a decided battle builds it: one frame is 16.7 ms. The stage list cuts a map
// picture for each of its eight stages.
#include <benchmark/benchmark.h>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "screens/CheckpointLineupLayer.h"
#include "screens/CheckpointScene.h"
#include "screens/DogfallLayer.h"
#include "screens/LoseLayer.h"
#include "screens/MainBranchScene.h"
#include "screens/PlotLayer.h"
#include "screens/WinLayer.h"

namespace {

void loadContent() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    engine::FileUtils::instance().setDataRoot(KV_SOURCE_DIR "/data");
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(engine::Scene::create());
    Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_EN);
    DataPool& pool = DataPool::instance();
    pool.prepareGameData();
    pool.loadGameProgress();
    pool.nickName = "Captain";
    g_isSoundOn = false;
    // One build first: the layouts' sprite sheets are read once per run, as in the game.
    engine::RefPtr<engine::Node> first(CheckpointScene::create());
    engine::RefPtr<engine::Node> win(WinLayer::create());
    engine::Director::instance().stepFrames(1);
}

template <class Build>
void buildScreen(benchmark::State& state, Build build) {
    loadContent();
    for (auto _ : state) {
        engine::RefPtr<engine::Node> screen(build());
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        screen.reset();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

void BM_LineChoice(benchmark::State& s) {
    buildScreen(s, [] { return MainBranchScene::create(); });
}
void BM_StageList(benchmark::State& s) {
    buildScreen(s, [] { return CheckpointScene::create(); });
}
void BM_ArmyChooser(benchmark::State& s) {
    buildScreen(s, [] { return CheckpointLineupLayer::create(nullptr, {}); });
}
void BM_Story(benchmark::State& s) {
    buildScreen(s, [] { return PlotLayer::create(nullptr, 0, {}); });
}
void BM_VictoryScreen(benchmark::State& s) {
    buildScreen(s, [] { return WinLayer::create(); });
}
void BM_DefeatScreen(benchmark::State& s) {
    buildScreen(s, [] { return LoseLayer::create(); });
}
void BM_DrawScreen(benchmark::State& s) {
    buildScreen(s, [] { return DogfallLayer::create(); });
}

}  // namespace

BENCHMARK(BM_LineChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmyChooser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Story)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VictoryScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefeatScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond);
