/*
 * Requests the skeleton files and turns the reported share into the lower half of the loading bar.
 * The reports only store a number; update reads it each frame, and at 1 it hands over to the next
 * step and removes the layer.
 */
#include "screens/LoadingBones.h"

#include <cmath>

#include "engine/ArmatureDataManager.h"
#include "engine/RefPtr.h"
#include "figures/GameLoading.h"
#include "screens/LoadingScene.h"

LoadingBones* LoadingBones::create(LoadingScene* scene) {
    auto* layer = new LoadingBones();
    if (!layer->initWith(scene)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoadingBones::initWith(LoadingScene* owner) {
    if (!Layer::init()) return false;
    scene = owner;
    for (const char* file : GameLoading::SKELETON_FILES) {
        // The reports hold the layer: one still on its way finds it alive even if it left the screen.
        engine::RefPtr<LoadingBones> self(this);
        // Each report overwrites the last, so share is taken as the progress of the whole batch,
        // not of one file.
        engine::ArmatureDataManager::instance().addArmatureFileInfoAsync(
            GameLoading::PLACEHOLDER_IMAGE, GameLoading::PLACEHOLDER_SHEET, file,
            [self](float share) { self->progress = share; });
    }
    scheduleUpdate();
    return true;
}

void LoadingBones::update(float) {
    if (done) return;
    // A share of 0.5 shows as 25 %.
    if (scene) scene->SetLoadingPercent(static_cast<int>(progress * 50));
    if (progress < 1) return;
    done = true;
    LoadingScene::LoadingNext(1);
    // Comes last, since leaving the parent may release the layer.
    removeFromParent(true);
}
