/*
 * Checks the small text readers that turn definition strings into fields, integers, reals and
 * points. Most tests run a table of inputs through one function and print the failing input with
 * the mismatch. Together they fix how malformed text reads: numbers fall back to 0 and points to
 * the origin.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "definitions/DefinitionText.h"

// After each cut, leading characters that occur in the tag are skipped, not just whole tags. So
// "1[A]0[A]Army2[A]0" loses the "A" of "Army2", and an empty field between two tags vanishes:
// "1#2##3#" puts "3" at index 2. A tag at the very start still yields one empty field.
TEST(Split, CutsAtTheWholeTagAndSkipsTagCharacters) {
    struct Case {
        const char* text;
        const char* tag;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"1#2##3#", "#", {"1", "2", "3"}},
        {"", "#", {""}},
        {"#5", "#", {"", "5"}},
        {"5[U]3[U]", "[U]", {"5", "3"}},
        {"5[U][U]3", "[U]", {"5", "3"}},
        {"[S]7", "[S]", {"", "7"}},
        {"42", "[A]", {"42"}},
        {"1[A]0[A]Army2[A]0", "[A]", {"1", "0", "rmy2", "0"}},
        {"2#1#1#80#100", "#", {"2", "1", "1", "80", "100"}},
        {"6[M]1001[M][C]7[M]1002[M][C]", "[C]", {"6[M]1001[M]", "7[M]1002[M]"}},
        {"8[KK]3[KK]-1[KK]0", "[KK]", {"8", "3", "-1", "0"}},
        {"###", "#", {""}},
        {"a[U]Ulan", "[U]", {"a", "lan"}},
        {"x[U", "[U]", {"x[U"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        split(c.text, c.tag, out);
        EXPECT_EQ(out, c.fields) << '"' << c.text << "\" at " << c.tag;
        std::vector<std::string_view> views;
        // The views refer to the characters of c.text and own nothing, so that text must outlive
        // them. They are copied to strings only for the comparison.
        split(std::string_view(c.text), c.tag, views);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.fields)
            << '"' << c.text << "\" as views";
    }
}

TEST(ToInt, ReadsTheLeadingIntegerAsAtoiDoes) {
    struct Case {
        const char* text;
        int value;
    };
    // Values outside the int range clamp to its nearest end instead of wrapping. The minimum is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    const Case cases[] = {{"", 0},     {"0", 0},       {"-1", -1},  {"-3", -3},      {"12x", 12},
                          {"x", 0},    {"  7", 7},     {"+5", 5},   {"--5", 0},      {"2147483647", 2147483647},
                          {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"1.9", 1},
                          {"\t\v\f\r\n 8", 8}};
    for (const auto& c : cases) EXPECT_EQ(_ToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingInt, ReadsOnlyThePieceItIsGiven) {
    const std::string text = "12[S]34";
    EXPECT_EQ(leadingInt(std::string_view(text).substr(0, 2)), 12);
    // The piece is just "3" although "4" follows it in memory, so reading must stop at the view's
    // length and not at the next non-digit.
    EXPECT_EQ(leadingInt(std::string_view(text).substr(5, 1)), 3);
    EXPECT_EQ(leadingInt(std::string_view(text).substr(2, 0)), 0);
    EXPECT_EQ(leadingInt(" \t\n-8"), -8);
}

TEST(AppendInt, WritesPlainDecimalAfterWhatIsThere) {
    struct Case {
        long long value;
        const char* text;
    };
    const Case cases[] = {{0, "x0"},
                          {7, "x7"},
                          {-1, "x-1"},
                          {10, "x10"},
                          {-10, "x-10"},
                          {-2147483647 - 1, "x-2147483648"},
                          {9223372036854775807LL, "x9223372036854775807"},
                          {-9223372036854775807LL - 1, "x-9223372036854775808"}};
    // Starting from "x" shows that existing text is kept. The lowest long long matters because its
    // magnitude has no positive counterpart in that type.
    for (const auto& c : cases) {
        std::string out = "x";
        appendInt(out, c.value);
        EXPECT_EQ(out, c.text);
    }
}

// The braces and both numbers are required. A half-readable text such as "{10}" or "{1,2" gives
// the origin, never a partly filled point.
TEST(ToPoint, ReadsBracedPairsAndGivesTheOriginOtherwise) {
    struct Case {
        const char* text;
        float x, y;
    };
    const Case cases[] = {{"{10,20}", 10, 20}, {"{-4.5, 2}", -4.5f, 2}, {"", 0, 0},     {"10,20", 0, 0},
                          {"{10}", 0, 0},      {"{a,b}", 0, 0},         {"x{1,2}", 0, 0}, {"{1,2", 0, 0}};
    for (const auto& c : cases) {
        const engine::Vec2 p = _ToPoint(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.text;
    }
    EXPECT_DOUBLE_EQ(_ToReal("1.50"), 1.5);
    EXPECT_DOUBLE_EQ(_ToReal("0.5926abc"), 0.5926);
    EXPECT_DOUBLE_EQ(_ToReal(""), 0);
}
