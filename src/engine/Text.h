#pragma once
// A text label of a layout. With a fixed area the text is laid out inside that area by its
// alignments; without one the label takes the size of its text (an estimate until a drawing back end
// measures the glyphs). The text colour is the node's colour.
#include <string>

#include "engine/Widget.h"

namespace engine {

class Text : public Widget {
  public:
    enum class HAlignment { Left, Center, Right };
    enum class VAlignment { Top, Center, Bottom };

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font) { fontName_ = font; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextHorizontalAlignment(HAlignment a) { hAlign_ = a; }
    HAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(VAlignment a) { vAlign_ = a; }
    VAlignment getTextVerticalAlignment() const { return vAlign_; }
    // A zero size lets the label follow its text.
    void setTextAreaSize(Size area);
    Size getTextAreaSize() const { return area_; }
    bool hasFixedArea() const { return area_.width > 0 && area_.height > 0; }

  protected:
    Text() = default;

  private:
    void updateSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    HAlignment hAlign_ = HAlignment::Left;
    VAlignment vAlign_ = VAlignment::Top;
    Size area_;
};

}  // namespace engine
