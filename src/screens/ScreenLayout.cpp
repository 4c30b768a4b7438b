#include "screens/ScreenLayout.h"

#include <cstdio>
#include <optional>
#include <set>

#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayoutReader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/Widget.h"

namespace {

// Each broken layout is said once per run, however often its screen is built.
void sayOnce(const std::string& line) {
    static std::set<std::string> said;
    if (!said.insert(line).second) return;
    std::fprintf(stderr, "%s; the screen is shown without it\n", line.c_str());
}

}  // namespace

engine::Widget* ScreenLayout::fromText(const std::string& name, const std::string& text) {
    if (text.empty()) return nullptr;
    std::string error;
    engine::LayoutReader::Info info;
    const std::string path = getWidgetPatchFromFileName(name);
    engine::Widget* root = engine::LayoutReader::widgetFromJson(text, &error, &info, path);
    if (!root) {
        sayOnce(error);
        return nullptr;
    }
    for (const std::string& sheet : info.atlases)
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    return root;
}

std::string ScreenLayout::read(const std::string& name) {
    const std::string path = getWidgetPatchFromFileName(name);
    std::optional<std::string> text =
        engine::FileUtils::instance().readText(path, engine::LayoutReader::kMaxBytes);
    if (!text || text->empty()) {
        sayOnce(path + ": the layout cannot be read");
        return {};
    }
    return *text;
}

engine::Widget* ScreenLayout::load(const std::string& name) {
    return fromText(name, read(name));
}

std::string ScreenLayout::wrap(const std::string& text, float fontSize, float width) {
    if (width <= 0 || text.empty()) return text;
    engine::Label* probe = engine::Label::create(text, "", fontSize, engine::Size(width, 0));
    std::string out;
    for (const std::string& line : probe->getLines()) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

void ScreenLayout::setText(engine::Widget* root, const std::string& name, const std::string& text) {
    engine::Widget* widget = root ? root->findWidget(name) : nullptr;
    if (auto* label = dynamic_cast<engine::Text*>(widget)) {
        label->setString(
            label->hasFixedArea() ? wrap(text, label->getFontSize(), label->getTextAreaSize().width) : text);
    } else if (auto* number = dynamic_cast<engine::TextAtlas*>(widget)) {
        number->setString(text);
    }
}

void ScreenLayout::setTextOf(engine::Widget* root, const std::string& name, const std::string& textId) {
    setText(root, name, KV_TextFactory::GetMsg(textId));
}
