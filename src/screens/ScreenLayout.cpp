/*
 * Reads a widget tree from a layout file, then registers each atlas the reader lists in the shared
 * sprite frame cache; a failed read registers nothing and returns null.
 */
#include "screens/ScreenLayout.h"

#include <cstdio>

#include "app/SceneManager.h"
#include "engine/LayoutReader.h"
#include "engine/SpriteFrameCache.h"

engine::Widget* ScreenLayout::load(const std::string& name) {
    engine::LayoutReader::Info info;
    std::string error;
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName(name), &error, &info);
    if (!root) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    for (const std::string& sheet : info.atlases)
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    return root;
}
