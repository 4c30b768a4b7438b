// Battles of the shipped content without a screen: two full armies (five squads each) fought to
// the end, and a battle that lasts until the 300-turn limit. A turn is one second of the game's
// clock, so turns per second of run time is the speed-up against real time. Each battle runs in
// both clock modes: stepping every frame (as a screen shows it) and jumping over the frames in
// which only moves and animations go on; framesPerTurn counts the frames run in full.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../tests/support/FullArmy.h"
#include "app/DataPool.h"
#include "app/Sound.h"
#include "battle/BattleDriver.h"
#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "battle/SummonManager.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelCampaignSection.h"
#include "effects/GameRegistries.h"
#include "effects/SpecialEffectManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "figures/FigureSheets.h"
#include "figures/KVUtilsArmature.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"

namespace {

void loadContent() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    engine::FileUtils::instance().setDataRoot(KV_SOURCE_DIR "/data");
    InstallGameRegistries();
    Singleton<DataPool>::instance().prepareGameData();
    KVUtils::LoadFigureSheets();  // the figures are dressed from these, as in the game
    g_isSoundOn = false;
}

// Every actor loses its special effects (and the battle its raise triggers): what is left is the
// plain fighting.
void stripEffects(BattleDriver& driver) {
    for (KV_Actor* a : BattleGlobal::instance().actors)
        a->effects = engine::adopt(new SpecialEffectManager(a, {}, nullptr));
    driver.Round()->summonManager->raiseTriggers.clear();
}

// The clock mode of a benchmark's argument: 0 steps every frame, 1 jumps.
bool stepsEveryFrame(const benchmark::State& state) {
    return state.range(0) == 0;
}

void runBattles(benchmark::State& state, bool toTheLimit) {
    loadContent();
    engine::RefPtr<KV_MetaArmy> player = support::fullArmyOf(3, 2);
    engine::RefPtr<KV_MetaArmy> enemy = support::fullArmyOf(3, 6);
    double turns = 0, visited = 0, loopSeconds = 0;
    long seed = 1;
    for (auto _ : state) {
        BattleGlobal::SeedRandom(seed++);
        BattleDriver driver;
        driver.SetStepEveryFrame(stepsEveryFrame(state));
        driver.Setup(player.get(), enemy.get(), false);
        if (toTheLimit) stripEffects(driver);  // self-destruct fuses and timed deaths go too
        const auto loopStart = std::chrono::steady_clock::now();
        driver.Start();
        const uint64_t visitedBefore = engine::Director::instance().getVisitedFrames();
        int result;
        if (toTheLimit) {
            // Nobody can fall, not even a figure that a transformation gave its normal life back.
            while ((result = driver.Result()) == RoundManager::RESULT_NONE &&
                   driver.Round()->turnCount < 400) {
                for (KV_Actor* a : BattleGlobal::instance().actors) a->life = a->maxLife = 1e12;
                driver.Advance();
            }
        } else {
            result = driver.RunToEnd();
        }
        loopSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
        if (result == RoundManager::RESULT_NONE) state.SkipWithError("the battle did not end");
        turns += driver.Round()->turnCount;
        visited += static_cast<double>(engine::Director::instance().getVisitedFrames() - visitedBefore);
        driver.Close();
    }
    state.SetLabel(stepsEveryFrame(state) ? "stepping" : "jumping");
    state.counters["turnsPerBattle"] = turns / static_cast<double>(state.iterations());
    state.counters["framesPerTurn"] = turns > 0 ? visited / turns : 0;
    // The turn loop alone, without deploying and closing the armies.
    state.counters["loopRealTimeRatio"] = loopSeconds > 0 ? turns / loopSeconds : 0;
    // Game seconds per second of run time.
    state.counters["realTimeRatio"] = benchmark::Counter(turns, benchmark::Counter::kIsRate);
    state.counters["battlesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullArmies(benchmark::State& state) {
    runBattles(state, false);
}
BENCHMARK(BM_FullArmies)->ArgName("jump")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurnLimitBattle(benchmark::State& state) {
    runBattles(state, true);
}
BENCHMARK(BM_TurnLimitBattle)->ArgName("jump")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// Deploying both full armies and closing the battle again, the fixed cost of every battle.
void BM_DeployAndClose(benchmark::State& state) {
    loadContent();
    engine::RefPtr<KV_MetaArmy> player = support::fullArmyOf(3, 2);
    engine::RefPtr<KV_MetaArmy> enemy = support::fullArmyOf(3, 6);
    for (auto _ : state) {
        BattleDriver driver;
        driver.Setup(player.get(), enemy.get(), false);
        benchmark::DoNotOptimize(BattleGlobal::instance().actors.size());
        driver.Close();
    }
}
BENCHMARK(BM_DeployAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The same effect-rich pair fought with its special effects and with every actor's effects taken
// away after deployment: the cost of the effects is the difference in time per turn.
void runEffectPair(benchmark::State& state, bool withEffects) {
    loadContent();
    engine::RefPtr<KV_MetaArmy> player = support::fullArmyOf(3, 9);
    engine::RefPtr<KV_MetaArmy> enemy = support::fullArmyOf(3, 2);
    double turns = 0, seconds = 0;
    long seed = 1;
    for (auto _ : state) {
        BattleGlobal::SeedRandom(seed++);
        BattleDriver driver;
        driver.SetStepEveryFrame(stepsEveryFrame(state));
        driver.Setup(player.get(), enemy.get(), false);
        if (!withEffects) stripEffects(driver);
        const auto start = std::chrono::steady_clock::now();
        driver.Start();
        if (driver.RunToEnd() == RoundManager::RESULT_NONE) state.SkipWithError("the battle did not end");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        turns += driver.Round()->turnCount;
        driver.Close();
    }
    state.SetLabel(stepsEveryFrame(state) ? "stepping" : "jumping");
    state.counters["turnsPerBattle"] = turns / static_cast<double>(state.iterations());
    state.counters["msPerTurn"] = turns > 0 ? 1000 * seconds / turns : 0;
}

void BM_EffectHeavyArmies(benchmark::State& state) {
    runEffectPair(state, true);
}
BENCHMARK(BM_EffectHeavyArmies)
    ->ArgName("jump")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_EffectHeavyArmiesWithoutEffects(benchmark::State& state) {
    runEffectPair(state, false);
}
BENCHMARK(BM_EffectHeavyArmiesWithoutEffects)
    ->ArgName("jump")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
