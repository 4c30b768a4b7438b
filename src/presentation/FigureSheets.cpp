#include "presentation/FigureSheets.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace KVUtils {

void LoadFigureSheets() {
    engine::FileUtils& files = engine::FileUtils::instance();
    for (const char* sheet : {"misc/bones/SKETCH_ALL.plist", "misc/bones/ASSET_ALL.plist"})
        if (files.exists(sheet)) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    // The loading's temporaries go now: a command-line run may load and never play a frame.
    engine::AutoreleasePool::instance().drain();
}

}  // namespace KVUtils
