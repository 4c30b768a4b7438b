/*
 * Runs a battle through the shared BattleGlobal state and the engine's director, with no real
 * screen needed. Setup builds a scene and deploys both armies, Start schedules the turn loop on
 * the layer, and stepping the director then drives RoundManager until it holds a result. Close
 * undoes all this and must come after the result is read, since it releases the round manager.
 */
#include "battle/BattleDriver.h"

#include "battle/BattleGlobal.h"
#include "battle/RoundManager.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "figures/KVUtilsArmature.h"

namespace {
const char* const kUpdateKey = "battle.update";
}

BattleDriver::BattleDriver(BattleScreenHooks* hooks) : hooks(hooks) {}

BattleDriver::~BattleDriver() {
    Close();
}

void BattleDriver::Setup(KV_MetaArmy* player, KV_MetaArmy* enemy, bool fastSpeed) {
    Close();
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    layer = engine::Layer::create();
    scene->addChild(layer.get());
    // Nobody watches: the figures' bones are placed only when something reads them.
    if (!posesOnDemand) previousPoseOnDemand = engine::Armature::isPoseOnDemand();
    posesOnDemand = true;
    engine::Armature::setPoseOnDemand(true);
    KVUtils::Armature_InstallCache();
    // The batch node is shared between battles and a node has one parent, so it leaves the old one
    // first.
    if (KVUtils::batchNode->getParent()) KVUtils::batchNode->removeFromParent();
    layer->addChild(KVUtils::batchNode);

    BattleGlobal& global = BattleGlobal::instance();
    global.displayLayer = layer;
    global.battleLayer = hooks;
    // Deployment creates the actors on displayLayer and asks battleLayer whether to hold the
    // field, so both are set before this call.
    global.InitRoundManager(player, enemy);
    // Set last: InitRoundManager may close a battle left open, which resets this flag to false.
    global.isFastSpeed = fastSpeed;
}

void BattleDriver::Start() {
    if (!layer) return;
    layer->schedule(
        [](float dt) {
            BattleGlobal& global = BattleGlobal::instance();
            if (!global.isPaused && global.roundManager) global.roundManager->Update(dt);
        },
        0, kUpdateKey);
    startFrame = engine::Director::instance().getFrameCount();
    BattleGlobal::instance().StartRound();
}

void BattleDriver::Step(int frames) {
    engine::Director::instance().stepFrames(frames);
}

int BattleDriver::RunToEnd(uint64_t maxFrames) {
    // The result is tested before each frame, so a decided battle steps none. If the budget runs
    // out first, the update stays scheduled and a later call carries on.
    for (uint64_t i = 0; i < maxFrames && Result() == RoundManager::RESULT_NONE; ++i) Step(1);
    if (Result() != RoundManager::RESULT_NONE && layer) layer->unschedule(kUpdateKey);
    return Result();
}

void BattleDriver::GiveUp() {
    BattleGlobal& global = BattleGlobal::instance();
    if (!global.roundManager) return;
    global.KillMyUnits();
    global.roundManager->EmptyMyArmy();
    // Checked last, once team 1 is gone, so the outcome does not wait for another turn.
    global.roundManager->CheckVictorious();
}

void BattleDriver::Close() {
    BattleGlobal& global = BattleGlobal::instance();
    if (layer) {
        // Cleared only if still this driver's own, as another battle may have put its layer there.
        if (global.displayLayer == layer) global.displayLayer = nullptr;
        layer->unschedule(kUpdateKey);
        global.AfterEndGame();
        // Detached before the layer goes, so the next Setup can use it again.
        if (KVUtils::batchNode && KVUtils::batchNode->getParent() == layer.get())
            KVUtils::batchNode->removeFromParent();
        layer->removeFromParent();
        layer = nullptr;
    }
    if (posesOnDemand) {
        engine::Armature::setPoseOnDemand(previousPoseOnDemand);
        posesOnDemand = false;
    }
    if (global.battleLayer == hooks) global.battleLayer = nullptr;
}

RoundManager* BattleDriver::Round() const {
    return BattleGlobal::instance().roundManager.get();
}

uint64_t BattleDriver::Frames() const {
    return engine::Director::instance().getFrameCount() - startFrame;
}

int BattleDriver::Result() const {
    const RoundManager* r = Round();
    return r ? r->result : RoundManager::RESULT_NONE;
}
