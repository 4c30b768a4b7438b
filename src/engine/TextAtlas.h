#pragma once
// A number label drawn from a character map picture: the map holds glyphs of itemWidth x itemHeight
// in character order starting at startChar, and each character of the text shows its glyph.
#include <string>
#include <vector>

#include "engine/Widget.h"

namespace engine {

class TextAtlas : public Widget {
  public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMap_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }
    // For each character of the text, its glyph's place in the map; -1 for a character before the
    // map's first one (drawn as nothing).
    std::vector<int> getGlyphIndices() const;

  protected:
    TextAtlas() = default;

  private:
    void updateSize();

    std::string text_;
    std::string charMap_;
    int itemWidth_ = 0, itemHeight_ = 0;
    char startChar_ = '0';
};

}  // namespace engine
