/*
 * Keeps the label's content size in line with its text, font size and area. The setters for these
 * three store their value and call updateSize, which takes the fixed area if there is one and
 * otherwise estimates from the characters.
 */
#include "engine/Text.h"

#include <algorithm>

namespace engine {

Text* Text::create() {
    return createWith(new Text());
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

void Text::setFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    updateSize();
}

void Text::setTextAreaSize(Size area) {
    area_ = Size(std::max(0.0f, area.width), std::max(0.0f, area.height));
    updateSize();
}

void Text::updateSize() {
    // Both sides must be above 0 to fix the area; a width alone still gives the estimate.
    if (hasFixedArea()) {
        setContentSize(area_);
        return;
    }
    // Latin glyphs are about half as wide as the font is high, CJK glyphs about as wide.
    float lineWidth = 0, widest = 0;
    // A break at the end opens another line, so "a\n" counts as 2.
    int lines = text_.empty() ? 0 : 1;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text_[i]);
        if (byte == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
        } else if (byte < 0x80) {
            lineWidth += fontSize_ * 0.5f;
        } else if ((byte & 0xC0) != 0x80) {  // the lead byte of a multi-byte character
            lineWidth += fontSize_;
        }
    }
    widest = std::max(widest, lineWidth);
    setContentSize(Size(widest, lines * fontSize_ * 1.2f));
}

}  // namespace engine
