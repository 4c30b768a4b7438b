/*
 * Fills the engine's caches and the game definitions in a fixed order. Skeletons and atlas frames
 * come first, because finishLoading() builds the effect animations from those frames and the
 * armature pool from a registered skeleton. Files that do not exist are skipped silently; only the
 * definitions decide the result.
 */
#include "figures/GameLoading.h"

#include "app/DataPool.h"
#include "engine/AnimationCache.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "figures/KVUtilsArmature.h"

void GameLoading::loadSkeletons() {
    engine::FileUtils& files = engine::FileUtils::instance();
    for (const char* file : SKELETON_FILES)
        if (files.exists(file))
            engine::ArmatureDataManager::instance().addArmatureFileInfo(PLACEHOLDER_IMAGE, PLACEHOLDER_SHEET,
                                                                        file);
}

void GameLoading::addAtlasSheets() {
    engine::FileUtils& files = engine::FileUtils::instance();
    for (const char* atlas : ATLASES) {
        const std::string sheet = std::string(atlas) + ".plist";
        if (files.exists(sheet))
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet, std::string(atlas) + ".png");
    }
}

bool GameLoading::finishLoading(std::string* error) {
    if (engine::FileUtils::instance().exists(EFFECT_ANIMATIONS))
        engine::AnimationCache::instance().addAnimationsWithFile(EFFECT_ANIMATIONS);
    // Does nothing when the pool is already installed, so loading again keeps the armatures in
    // use.
    KVUtils::Armature_InstallCache();
    // Cleared first, since the result is read from this string and an earlier failure would
    // otherwise linger.
    lastError_.clear();
    DataPool::instance().prepareGameData(&lastError_);
    if (onLoadError && !lastError_.empty()) onLoadError(lastError_);
    // The loading's temporaries go now: a command-line run may load and never play a frame.
    engine::AutoreleasePool::instance().drain();
    if (error) *error = lastError_;
    return lastError_.empty();
}

bool GameLoading::loadAll(std::string* error) {
    loadSkeletons();
    addAtlasSheets();
    return finishLoading(error);
}
