// Where each attack shape looks for its victims, on an empty grid with a few figures placed: no
// actors, only cells.
#include "battle/TargetAreas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using TargetAreas::Cell;
using Cells = std::vector<Cell>;

TargetAreas::Occupied standing(std::set<std::pair<int, int>> cells) {
    return [cells](Cell c) { return cells.count({c.column, c.row}) > 0; };
}

TEST(TargetAreas, SplashesCoverTheirBlockRowByRowTowardsTheEnemy) {
    // Two rows (one above), the cell ahead and one behind it.
    EXPECT_EQ(TargetAreas::MeleeSplash({10, 3}, 1, 1, 1, 1, 1), (Cells{{10, 2}, {11, 2}, {10, 3}, {11, 3}}));
    // The left-marching side mirrors it.
    EXPECT_EQ(TargetAreas::MeleeSplash({10, 3}, -1, 0, 2, 0, 2), (Cells{{9, 3}, {8, 3}, {9, 4}, {8, 4}}));
    // Nothing covered when the shape is empty.
    EXPECT_EQ(TargetAreas::MeleeSplash({10, 3}, 1, 0, 0, 0, 1), Cells{});
    // A cannon strikes from the struck column, not from its own.
    EXPECT_EQ(TargetAreas::CannonSplash({2, 5}, 30, 1, 2, 2), (Cells{{30, 5}, {31, 5}, {30, 6}, {31, 6}}));
}

TEST(TargetAreas, LinesRunToTheGridsEdge) {
    EXPECT_EQ(TargetAreas::FullLine({42, 1}, 1), (Cells{{43, 1}, {44, 1}, {45, 1}}));
    EXPECT_EQ(TargetAreas::FullLine({1, 0}, -1), (Cells{{0, 0}}));
    EXPECT_EQ(TargetAreas::FullLine({0, 0}, -1), Cells{});
    const auto occupied = standing({{5, 2}, {12, 2}, {20, 3}});
    EXPECT_EQ(TargetAreas::FirstInLine({8, 2}, 1, occupied), (Cells{{12, 2}}));
    EXPECT_EQ(TargetAreas::FirstInLine({8, 2}, -1, occupied), (Cells{{5, 2}}));
    EXPECT_EQ(TargetAreas::FirstInLine({8, 4}, 1, occupied), Cells{});
}

TEST(TargetAreas, FrontLinesReadEachBlockFromItsFrontColumn) {
    // Enemy squads marching left: blocks at 30-32 and 33-35, read from 30 and 33 away from us.
    const auto occupied = standing({{31, 0}, {32, 0}, {33, 0}, {34, 0}, {30, 1}, {35, 2}});
    EXPECT_EQ(TargetAreas::FirstThreeOfEachRow({30, 33}, 1, occupied),
              (Cells{{31, 0}, {32, 0}, {33, 0}, {30, 1}, {35, 2}}));
    EXPECT_EQ(TargetAreas::SquadFrontLine(30, 1, occupied), (Cells{{31, 0}, {30, 1}}));
    // From the other side the block runs the other way.
    EXPECT_EQ(TargetAreas::SquadFrontLine(32, -1, occupied), (Cells{{32, 0}, {30, 1}}));
    EXPECT_EQ(TargetAreas::FirstThreeOfEachRow({}, 1, occupied), Cells{});
}

}  // namespace
