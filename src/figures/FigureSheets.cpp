#include "figures/FigureSheets.h"

#include "engine/AnimationCache.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "figures/GameLoading.h"

namespace KVUtils {

void LoadFigureSheets() {
    GameLoading::addAtlasSheets();
    // After the sheets: an animation is built from the frames already in the cache.
    if (engine::FileUtils::instance().exists(GameLoading::EFFECT_ANIMATIONS))
        engine::AnimationCache::instance().addAnimationsWithFile(GameLoading::EFFECT_ANIMATIONS);
    // The loading's temporaries go now: a command-line run may load and never play a frame.
    engine::AutoreleasePool::instance().drain();
}

}  // namespace KVUtils
