#pragma once
// A line or block of text in one font, size and colour (the node's colour). Headless no glyphs are
// measured: the size is estimated at 0.6 x the font size for each ASCII character and 1.0 x the
// font size for any other character (CJK text is square), one font size per line, lines split at
// '\n' and, when the width is fixed, wrapped at the last space that fits (or anywhere in a word
// too long for the width). A fixed dimension of 0 fits the text in that direction.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TextAlignment.h"

namespace engine {

class Label : public Node {
  public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName) { fontName_ = fontName; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlignment_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment a) { vAlignment_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The lines as laid out for the estimate.
    const std::vector<std::string>& getLines() const { return lines_; }
    // The estimated width of one line of text at a font size.
    static float estimateWidth(const std::string& line, float fontSize);

  protected:
    Label() = default;
    bool init() override;

  private:
    void layout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
};

}  // namespace engine
