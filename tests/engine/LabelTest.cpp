/*
 * Pins down the size a label estimates for its text, and how a colour layer holds its colour. The
 * expected sizes follow one rule: an ASCII character is 0.6 of the font size wide, a CJK one the
 * full size, and a line is one font size high. A dimension other than 0 replaces the estimate in
 * that direction, and a fixed width also wraps the text.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"

using namespace engine;

using LabelTest = EngineTest;

namespace {

// Estimates add up float widths: compare them as floats.
void expectSize(const Node* node, Size size, const char* what = "") {
    EXPECT_FLOAT_EQ(node->getContentSize().width, size.width) << what;
    EXPECT_FLOAT_EQ(node->getContentSize().height, size.height) << what;
}

}  // namespace

TEST_F(LabelTest, EstimatedSizeFollowsCharactersLinesAndFixedDimensions) {
    struct Case {
        const char* what;
        std::string text;
        float fontSize;
        Size dimensions;
        std::vector<std::string> lines;
        Size size;
    };
    // At size 10 an ASCII character takes 6. In a box of 40, hello and its space take 36 and w
    // would reach 42, so the line breaks and the space is dropped. Six letters exactly fill a box
    // of 36 without wrapping. For the broken UTF-8, 16 is 6 for the letter and 10 for the two odd
    // bytes together.
    const Case cases[] = {
        {"ASCII", "abc", 20, Size(), {"abc"}, Size(36, 20)},
        {"CJK is square", "\xe4\xb8\xad\xe6\x96\x87", 10, Size(), {"\xe4\xb8\xad\xe6\x96\x87"}, Size(20, 10)},
        {"lines at newlines", "ab\n\xe4\xb8\xad\n", 10, Size(), {"ab", "\xe4\xb8\xad", ""}, Size(12, 30)},
        {"empty text is one empty line", "", 18, Size(), {""}, Size(0, 18)},
        {"fixed box", "abc", 20, Size(100, 50), {"abc"}, Size(100, 50)},
        {"wraps at the last space that fits",
         "hello world",
         10,
         Size(40, 0),
         {"hello", "world"},
         Size(40, 20)},
        {"a space at the edge is the break", "abcdef ghi", 10, Size(36, 0), {"abcdef", "ghi"}, Size(36, 20)},
        {"a word wider than the box is cut", "abcdefgh", 10, Size(30, 0), {"abcde", "fgh"}, Size(30, 20)},
        {"CJK wraps anywhere",
         "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad",
         10,
         Size(20, 0),
         {"\xe4\xb8\xad\xe4\xb8\xad", "\xe4\xb8\xad"},
         Size(20, 20)},
        {"fixed height, fitted width", "ab\ncd", 10, Size(0, 50), {"ab", "cd"}, Size(12, 50)},
        // Broken UTF-8 counts byte by byte as wide characters and never reads past the text.
        {"truncated sequence", "a\xe4\xb8", 10, Size(), {"a\xe4\xb8"}, Size(16, 10)},
        {"stray bytes", "\xff\x80z", 10, Size(), {"\xff\x80z"}, Size(16, 10)},
    };
    for (const auto& c : cases) {
        Label* label = Label::create(c.text, "Arial", c.fontSize, c.dimensions);
        EXPECT_EQ(label->getLines(), c.lines) << c.what;
        expectSize(label, c.size, c.what);
    }
}

TEST_F(LabelTest, ChangesOfTextSizeOrBoxUpdateTheEstimate) {
    Label* label = Label::create("ab", "Arial", 10, Size(), TextHAlignment::Center, TextVAlignment::Bottom);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    label->setString("abcd");
    expectSize(label, Size(24, 10));
    label->setFontSize(20);
    expectSize(label, Size(48, 20));
    // Letters are 12 wide at size 20, so two fit in 30: abcd becomes two lines, 40 high. The width
    // is the box's 30, not the 24 used.
    label->setDimensions(Size(30, 0));
    expectSize(label, Size(30, 40));
    label->setFontSize(-3);  // no such size: nothing to show
    expectSize(label, Size(30, 0));
}

TEST_F(LabelTest, ColourLayerKeepsColourAndOpacityApart) {
    LayerColor* mask = LayerColor::create(Color4B{10, 20, 30, 40}, 100, 50);
    EXPECT_EQ(mask->getColor4B(), (Color4B{10, 20, 30, 40}));
    EXPECT_EQ(mask->getContentSize(), Size(100, 50));
    mask->setOpacity(200);
    // Brings no opacity of its own, so the 200 set before must stay.
    mask->setColor(Color3B{1, 2, 3});
    EXPECT_EQ(mask->getColor4B(), (Color4B{1, 2, 3, 200}));
    EXPECT_EQ(LayerColor::create(Color4B{0, 0, 0, 128})->getContentSize(), Director::instance().getWinSize());
    EXPECT_EQ(LayerColor::create()->getColor4B(), (Color4B{0, 0, 0, 0}));
}
