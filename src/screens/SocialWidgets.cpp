/*
 * Helpers that read layouts, translate their captions and then change single widgets found by
 * name. Layouts come in through readLayout, which localises the whole tree before a caller sees
 * it, while loadSheets uses only the loading's effect on the sprite frame cache. The setters
 * accept a null root or an unknown name and then do nothing, so screens can fill a layout without
 * checking each widget.
 */
#include "screens/SocialWidgets.h"
#include "screens/ScreenLayout.h"

#include <cstdlib>

#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/UILayer.h"

namespace {

bool isTextId(const std::string& text) {
    // The prefix alone is not an id: "ID_" has just 3 characters and is left as it is, while
    // "ID_A" counts.
    return text.size() > 3 && text.compare(0, 3, "ID_") == 0;
}

engine::Widget* readLayout(const std::string& file) {
    engine::Widget* root = ScreenLayout::load(file);
    if (root) SocialWidgets::localise(root);
    return root;
}

// A text laid out in a fixed area breaks its lines at the area's width, as the game's labels do.
std::string wrapped(const engine::Text& label, const std::string& text) {
    if (!label.hasFixedArea() || text.empty()) return text;
    // This label is never shown; it only works out the line breaks. The height of 0 leaves the
    // number of lines open, so just the width limits the text.
    engine::Label* lines = engine::Label::create(text, label.getFontName(), label.getFontSize(),
                                                 engine::Size(label.getTextAreaSize().width, 0));
    if (!lines) return text;
    std::string out;
    for (const std::string& line : lines->getLines()) {
        // The break goes between lines only, so "ab" and "cd" become "ab\ncd" with none at the
        // end.
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace

void SocialWidgets::loadSheets(const std::string& file) {
    ScreenLayout::load(file);
}

engine::Widget* SocialWidgets::loadLayout(engine::UILayer* layer, const std::string& file) {
    engine::Widget* root = readLayout(file);
    if (root && layer) layer->addWidget(root);
    return root;
}

engine::Widget* SocialWidgets::cloneTemplate(const std::string& file, const std::string& name) {
    // The file is read again on each call, so every caller gets a separate item to fill and
    // attach.
    engine::Widget* root = readLayout(file);
    engine::Widget* item = root ? root->findWidget(name) : nullptr;
    if (!item) return nullptr;
    // The parent may hold the only reference, so without this retain the item could be destroyed
    // on removal. The autorelease balances it, and the caller must attach or retain the item soon.
    item->retain();
    item->removeFromParent();
    item->autorelease();
    return item;
}

void SocialWidgets::localise(engine::Node* root) {
    if (!root) return;
    if (auto* text = dynamic_cast<engine::Text*>(root)) {
        if (isTextId(text->getString())) text->setString(KV_TextFactory::GetMsg(text->getString()));
    } else if (auto* button = dynamic_cast<engine::Button*>(root)) {
        if (isTextId(button->getTitleText()))
            button->setTitleText(KV_TextFactory::GetMsg(button->getTitleText()));
    }
    // The children are visited whatever type the node has, so texts inside panels and buttons are
    // reached too.
    for (engine::Node* child : root->getChildren()) localise(child);
}

void SocialWidgets::setText(engine::Widget* root, const std::string& name, const std::string& text) {
    engine::Widget* w = root ? root->findWidget(name) : nullptr;
    // Only a text label gets its line breaks worked out; a number label takes the string
    // unchanged.
    if (auto* label = dynamic_cast<engine::Text*>(w))
        label->setString(wrapped(*label, text));
    else if (auto* atlas = dynamic_cast<engine::TextAtlas*>(w))
        atlas->setString(text);
}

void SocialWidgets::setNumber(engine::Widget* root, const std::string& name, long long number) {
    setText(root, name, std::to_string(number));
}

void SocialWidgets::setVisible(engine::Widget* root, const std::string& name, bool visible) {
    if (engine::Widget* w = root ? root->findWidget(name) : nullptr) w->setVisible(visible);
}

void SocialWidgets::setPicture(engine::Widget* root, const std::string& name, const std::string& picture) {
    engine::Widget* w = root ? root->findWidget(name) : nullptr;
    if (auto* image = dynamic_cast<engine::ImageView*>(w))
        image->loadTexture(picture);
    else if (auto* button = dynamic_cast<engine::Button*>(w))
        button->loadTextures(picture, picture, picture);
}

int SocialWidgets::number(const engine::PlistValue& answer, const std::string& key) {
    // atoi stops at the first character that is not a digit, so "120" gives 120 and "12a" gives
    // 12.
    return std::atoi(answer.textOf(key).c_str());
}

void SocialWidgets::onTap(engine::Widget* widget, Tap tap) {
    if (!widget) return;
    widget->addTouchEventListener(
        [tap = std::move(tap)](engine::Widget* sender, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended) return;
            playSound(KV_SfxFactory::GetOKSoundId());
            // Calling an empty std::function throws, so a widget given no action just plays the
            // sound.
            if (tap) tap(sender);
        });
}

engine::Widget* SocialWidgets::onTap(engine::Widget* root, const std::string& name, Tap tap) {
    engine::Widget* w = root ? root->findWidget(name) : nullptr;
    // An unknown name passes null on, which the other overload ignores; callers must check the
    // returned widget before they set its tag.
    onTap(w, std::move(tap));
    return w;
}
