// Layout files come from the data folder, which players can change: whatever the bytes, the reader
// must give a widget or an error, never a crash or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/AutoreleasePool.h"
#include "engine/LayoutReader.h"
#include "engine/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    engine::LayoutReader::Info info;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::Widget* root = engine::LayoutReader::widgetFromJson(text, &error, &info, "fuzz")) {
        // Walk what was built the way screens do: look-ups, geometry, hit tests.
        root->findWidget("Button_Cancel");
        const engine::Rect box = root->worldBoundingBox();
        root->hitTest(box.origin);
        root->getDisplayedOpacity();
    } else if (error.empty()) {
        __builtin_trap();  // a refused layout must say why
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
