/*
 * Pins the text form of a grid position, x then the GP tag then y, and the independence of copies.
 */
#include <gtest/gtest.h>

#include "model/GridPos.h"

TEST(GridPos, EncodesAsXTagYAndReadsBackWithMissingPiecesAsZero) {
    EXPECT_EQ(GridPos(3, 2).Encode(), "3[GP]2");
    EXPECT_EQ(GridPos(12, 5).Encode(), "12[GP]5");
    EXPECT_EQ(GridPos(-1, -1).Encode(), "-1[GP]-1");

    struct Case {
        const char* text;
        int x, y;
    };
    const Case cases[] = {
        {"12[GP]5", 12, 5}, {"-1[GP]-1", -1, -1}, {"7", 7, 0},           {"", 0, 0},
        {"[GP]3", 0, 3},    {"x[GP]y", 0, 0},     {"1[GP]2[GP]3", 1, 2}, {"4[GP]", 4, 0},
    };
    for (const auto& c : cases) {
        // Starts at 9, 9, a value that no case expects, so a coordinate the decoder left untouched
        // would fail.
        GridPos p(9, 9);
        p.Decode(c.text);
        EXPECT_EQ(p.x, c.x) << c.text;
        EXPECT_EQ(p.y, c.y) << c.text;
    }
    GridPos p;
    p.Decode(GridPos(12, 5).Encode());
    EXPECT_EQ(p, GridPos(12, 5));
}

TEST(GridPos, CopiesAreIndependentObjects) {
    GridPos a(1, 2);
    GridPos b = a;
    b.x = 5;
    EXPECT_EQ(a.x, 1);
    // The copy counts its own single reference, whatever references a may have.
    EXPECT_EQ(b.referenceCount(), 1u);
    a = b;
    EXPECT_EQ(a, GridPos(5, 2));
}
