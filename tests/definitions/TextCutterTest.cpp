/*
 * Cuts short texts at a tag and compares the pieces, first by draining a cutter with next(), then
 * by taking fields one at a time with nextOrEmpty() from a slice of a longer text. Once the text
 * is used up, next() returns false and nextOrEmpty() returns an empty piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "definitions/TextCutter.h"

namespace {
std::vector<std::string> cutAll(std::string_view text, std::string_view tag) {
    std::vector<std::string> pieces;
    TextCutter cutter(text, tag);
    // The views are copied into strings, so the result does not depend on the text that was cut.
    for (std::string_view piece; cutter.next(piece);) pieces.emplace_back(piece);
    return pieces;
}
}  // namespace

TEST(TextCutter, CutsAsTheRecordRulesSay) {
    struct Case {
        const char* text;
        const char* tag;
        std::vector<std::string> pieces;
    };
    // Tag characters that lead a piece are dropped after a cut, so "Army2" behind "[A]" becomes
    // "rmy2". Inside a piece, an incomplete tag such as "[U" stays.
    const Case cases[] = {
        {"1#2##3#", "#", {"1", "2", "3"}},
        {"", "#", {""}},
        {"#5", "#", {"", "5"}},
        {"5[U]3[U]", "[U]", {"5", "3"}},
        {"5[U][U]3", "[U]", {"5", "3"}},
        {"1[A]0[A]Army2[A]0", "[A]", {"1", "0", "rmy2", "0"}},
        {"6[M]1001[M][C]7[M]1002[M][C]", "[C]", {"6[M]1001[M]", "7[M]1002[M]"}},
        {"8[KK]3[KK]-1[KK]0", "[KK]", {"8", "3", "-1", "0"}},
        {"###", "#", {""}},
        {"x[U", "[U]", {"x[U"}},
        {"[U]", "[U]", {""}},
        {"a[Ub[U]c", "[U]", {"a[Ub", "c"}},
        {"1[PE]2", "", {"1[PE]2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutAll(c.text, c.tag), c.pieces) << '"' << c.text << "\" at " << c.tag;
}

TEST(TextCutter, StaysInsideItsPieceOfALargerTextAndReadsMissingFieldsAsEmpty) {
    // The unit record inside an army text: the cut must not run on into the army's next record.
    const std::string army = "7[U]Band[U]2[A]9[U]Other";
    // Without the slice, the third field would run on to "2[A]9".
    TextCutter fields(std::string_view(army).substr(0, army.find("[A]")), "[U]");
    EXPECT_EQ(fields.nextOrEmpty(), "7");
    EXPECT_EQ(fields.nextOrEmpty(), "Band");
    EXPECT_EQ(fields.nextOrEmpty(), "2");
    EXPECT_EQ(fields.nextOrEmpty(), "");
    std::string_view piece = "untouched";
    EXPECT_FALSE(fields.next(piece));
    EXPECT_EQ(piece, "untouched");
}
