/*
 * Sizes a label of equal cells and maps its characters to places in the picture. Changes of text
 * go through setString, which recomputes the size.
 */
#include "engine/TextAtlas.h"

#include <algorithm>

namespace engine {

TextAtlas* TextAtlas::create() {
    return createWith(new TextAtlas());
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, char startChar) {
    charMap_ = charMapFile;
    itemWidth_ = std::max(0, itemWidth);
    itemHeight_ = std::max(0, itemHeight);
    startChar_ = startChar;
    // Comes last because the size is computed from the cell measures set above.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

std::vector<int> TextAtlas::getGlyphIndices() const {
    std::vector<int> out;
    out.reserve(text_.size());
    const int first = static_cast<unsigned char>(startChar_);
    for (char c : text_) {
        // Read as unsigned, bytes from 0x80 up do not turn negative. With '0' (48) as the start,
        // '7' gives 7 and '.' (46) gives -1.
        const int code = static_cast<unsigned char>(c);
        out.push_back(code >= first ? code - first : -1);
    }
    return out;
}

void TextAtlas::updateSize() {
    // Each byte takes a cell, even one without a glyph: "3.5" with cells 10 wide measures 30.
    setContentSize(Size(static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                        static_cast<float>(itemHeight_)));
}

}  // namespace engine
