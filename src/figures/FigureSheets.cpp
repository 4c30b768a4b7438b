#include "figures/FigureSheets.h"

#include "engine/AnimationCache.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace KVUtils {

void LoadFigureSheets() {
    engine::FileUtils& files = engine::FileUtils::instance();
    for (const char* sheet :
         {"misc/bones/SKETCH_ALL.plist", "misc/bones/ASSET_ALL.plist", "misc/icons/ALL_ICONS.plist",
          "misc/anims/BOOSTER1.plist", "misc/anims/BOOSTER2.plist", "misc/anims/BOOSTER3.plist",
          "misc/anims/BOOSTER4.plist"})
        if (files.exists(sheet)) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    // After the sheets: an animation is built from the frames already in the cache.
    const char* effects = "misc/anims/ALLFX_ANI.plist";
    if (files.exists(effects)) engine::AnimationCache::instance().addAnimationsWithFile(effects);
    // The loading's temporaries go now: a command-line run may load and never play a frame.
    engine::AutoreleasePool::instance().drain();
}

}  // namespace KVUtils
