/*
 * Splits the text into lines and derives the node's content size from them. Setters that affect
 * the size store a cleaned value and run layout(), which rebuilds the lines from scratch. Widths
 * come from one per-character estimate, shared by wrapping and by the final measurement, so the
 * two agree.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kAsciiWidth = 0.6f;
constexpr float kOtherWidth = 1.0f;

// UTF-8 continuation bytes have the form 10xxxxxx: 0xB8 & 0xC0 is 0x80, so it continues a
// character, while 0xE4 & 0xC0 is 0xC0 and starts one.
bool startsCodePoint(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

// The byte length of the UTF-8 sequence starting at i, bounded by the text; a stray byte counts
// as one character of its own.
std::size_t codePointLength(const std::string& s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && !startsCodePoint(static_cast<unsigned char>(s[i + n]))) ++n;
    return n;
}

float charWidth(unsigned char lead, float fontSize) {
    return (lead < 0x80 ? kAsciiWidth : kOtherWidth) * fontSize;
}

}  // namespace

// Expects a line already split, since a '\n' would be counted as an ordinary ASCII character.
float Label::estimateWidth(const std::string& line, float fontSize) {
    float width = 0;
    for (std::size_t i = 0; i < line.size(); i += codePointLength(line, i))
        width += charWidth(static_cast<unsigned char>(line[i]), fontSize);
    return width;
}

Label* Label::create() {
    return createWith(new Label());
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    // Fields are written directly so that layout() runs once here instead of once for each setter.
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 0;
    label->dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->layout();
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    fontSize_ = std::isfinite(size) && size > 0 ? size : 0;
    layout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    layout();
}

void Label::layout() {
    lines_.clear();
    const float maxWidth = dimensions_.width;
    // A little slack so that a line exactly as wide as the box is not wrapped by rounding.
    const float limit = maxWidth * (1.0f + 1e-6f);
    std::string line;
    float lineWidth = 0;
    std::size_t lastSpace = std::string::npos;

    // lastSpace is an index into the old line, so it must be reset when the line is replaced; the
    // carried-over rest holds no space, as it began after the last one.
    auto breakLine = [&](std::string rest) {
        lines_.push_back(line);
        line = std::move(rest);
        lineWidth = estimateWidth(line, fontSize_);
        lastSpace = std::string::npos;
    };

    for (std::size_t i = 0; i < text_.size();) {
        const std::size_t n = codePointLength(text_, i);
        const std::string ch = text_.substr(i, n);
        i += n;
        if (ch == "\n") {
            breakLine("");
            continue;
        }
        const float w = charWidth(static_cast<unsigned char>(ch[0]), fontSize_);
        if (maxWidth > 0 && !line.empty() && lineWidth + w > limit && ch == " ") {
            breakLine("");  // the space that overflows becomes the break
            continue;
        }
        // With font size 10 and width 30, "ab cdef" overflows at 'e': "ab" is stored, "cd" moves
        // down and 'e' joins it. The empty-line test lets a character wider than the box stand
        // alone, which also ends the loop.
        while (maxWidth > 0 && !line.empty() && lineWidth + w > limit) {
            if (lastSpace != std::string::npos) {
                std::string rest = line.substr(lastSpace + 1);
                line.resize(lastSpace);
                breakLine(std::move(rest));
            } else {
                breakLine("");
            }
        }
        if (ch == " ") lastSpace = line.size();
        line += ch;
        lineWidth += w;
    }
    // Pushed even when empty, so empty text still has one line and the height of one.
    lines_.push_back(line);

    float widest = 0;
    for (const std::string& l : lines_) widest = std::max(widest, estimateWidth(l, fontSize_));
    setContentSize(
        Size(dimensions_.width > 0 ? dimensions_.width : widest,
             dimensions_.height > 0 ? dimensions_.height : fontSize_ * static_cast<float>(lines_.size())));
}

}  // namespace engine
