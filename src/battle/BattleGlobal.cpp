#include "battle/BattleGlobal.h"

#include <cstdlib>

#include "battle/BattleScreenHooks.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "figures/UnitView.h"
#include "model/KV_MetaArmy.h"

namespace {

// Everything on the field stops or goes on: figures, their animations, moves, projectiles and
// effect sprites are all below the display layer.
void holdField(engine::Node* node, bool hold) {
    if (!node) return;
    if (hold)
        node->pause();
    else
        node->resume();
    for (engine::Node* child : node->getChildren()) holdField(child, hold);
}

}  // namespace

BattleGlobal::BattleGlobal() {
    // The figures halve their animations at double speed; the flag is the battle's.
    UnitView::fastSpeedSource = [] { return BattleGlobal::instance().isFastSpeed; };
}

void BattleGlobal::InitRoundManager(KV_MetaArmy* player, KV_MetaArmy* enemy) {
    // A battle left open is closed first: its actors and call-backs must not meet the new one.
    if (roundManager) AfterEndGame();
    resultShown = false;
    actors.clear();
    roundManager = engine::adopt(new RoundManager());
    roundManager->CreateGrid();
    playerArmy = engine::adopt(new KV_MetaArmy(-1));
    enemyArmy = engine::adopt(new KV_MetaArmy(-1));
    if (player) playerArmy->Copy(*player);
    if (enemy) enemyArmy->Copy(*enemy);
    deploying = true;
    roundManager->Init(playerArmy.get(), enemyArmy.get());
    deploying = false;
    roundManager->SortOnce();
    if (battleLayer && battleLayer->HoldsFieldUntilStart()) HoldField(true);
}

void BattleGlobal::StartRound() {
    if (battleSeed) SeedRandom(*battleSeed);
    battleSeed.reset();
    if (roundManager) roundManager->isRunning = true;
}

void BattleGlobal::SetPaused(bool paused) {
    isPaused = paused;
    if (roundManager && roundManager->isRunning) HoldField(paused);
}

void BattleGlobal::HoldField(bool hold) {
    holdField(displayLayer.get(), hold);
}

void BattleGlobal::KillMyUnits() {
    // A copy: each AfterDead takes its actor out of the list.
    const std::vector<KV_Actor*> present = actors;
    // AfterDead is called directly, so giving up fires no death hook and no death effect.
    for (auto it = present.rbegin(); it != present.rend(); ++it)
        if ((*it)->team == TEAM1) (*it)->AfterDead(nullptr, nullptr);
}

void BattleGlobal::EndGame() {
    if (resultShown || !roundManager) return;
    resultShown = true;
    if (battleLayer) battleLayer->ShowResult(roundManager->result);
    for (KV_Actor* actor : actors) actor->ReturnFigureToCache();
}

void BattleGlobal::AfterEndGame() {
    if (roundManager) {
        // Stopping comes before the release, so code reached from here can still find the battle.
        roundManager->StopEverything();
        roundManager = nullptr;
    }
    playerArmy = nullptr;
    enemyArmy = nullptr;
    enemyPlayerId = -1;
    fightMode = FIGHT_CAMPAIGN;
    actors.clear();
    campaignSection = nullptr;
    isPaused = false;
    isFastSpeed = false;
    resultShown = false;
}

void BattleGlobal::SeedRandom(long seed) {
    srand48(seed);
}

double BattleGlobal::RandomFraction() {
    return static_cast<double>(lrand48()) / 2147483648.0;
}

int BattleGlobal::RandomIndex(int count) {
    if (count < 1) return 0;
    // With count 3, a fraction of 0.5 gives 1.5, cut to index 1.
    const int k = static_cast<int>(RandomFraction() * count);
    return k < count ? k : count - 1;
}
