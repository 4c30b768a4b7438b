/*
 * Checks the battlefield grid on its own, with no battle, armies or real actors. Each test gets a
 * fresh grid, which must be initialised before it has cells, and fills cells by writing their
 * occupant directly. The lookups, free-cell checks and searches then read those occupants. Enemy
 * checks additionally need a team reader, since the grid cannot tell an actor's team by itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "battle/Grid.h"
#include "engine/RefPtr.h"

// Failure messages show a position as its coordinates.
void PrintTo(const GridPos& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {
// Actors are only stored and compared by the grid, so distinct addresses stand in for them.
int actorTags[4];
// The result must never be dereferenced, as there is no actor behind it. Valid indexes are 0 to 3.
KV_Actor* actor(int i) {
    return reinterpret_cast<KV_Actor*>(&actorTags[i]);
}

class GridTest : public ::testing::Test {
protected:
    void SetUp() override { grid->Init(); }
    // An ASSERT in a helper leaves only the helper: the test records the failure but carries on.
    void occupy(int column, int row, KV_Actor* who) {
        GridCase* c = grid->GetCaseFromPos(column, row);
        ASSERT_NE(c, nullptr) << column << "," << row;
        c->occupant = who;
    }
    engine::RefPtr<Grid> grid = engine::adopt(new Grid());
};
}  // namespace

TEST_F(GridTest, CellsSitAtTheirCoordinatesAndNothingLiesOffTheBattlefield) {
    for (int row = 0; row < Grid::ROWS; ++row)
        for (int column = 0; column < Grid::COLUMNS; ++column) {
            const GridCase* c = grid->GetCaseFromPos(column, row);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->pos, (GridPos{column, row}));
            EXPECT_EQ(c->occupant, nullptr);
        }
    // Past an edge there is no cell, never the end of the neighbouring row.
    const GridPos off[] = {{46, 0}, {46, 3}, {-1, 3}, {-1, 0}, {0, 6}, {0, -1}, {45, 6}, {276, 0}};
    // With 46 columns and 6 rows, a flat row-by-row index would turn (46, 0) into cell (0, 1) and
    // (-1, 3) into (45, 2). The index 276 is one past the last of the 46 * 6 cells. Column and row
    // therefore have to be checked separately.
    for (const auto& p : off) EXPECT_EQ(grid->GetCaseFromPos(p.x, p.y), nullptr) << p.x << "," << p.y;

    // Cells exist only after Init; before that a lookup inside the battlefield must give null too.
    engine::RefPtr<Grid> uninitialised = engine::adopt(new Grid());
    EXPECT_EQ(uninitialised->GetCaseFromPos(0, 0), nullptr);
}

TEST_F(GridTest, ScreenPointsAreColumnAndRowTimesTheCellSize) {
    struct Case {
        int column, row;
        float x, y;
    };
    // A cell is 34.3708 wide and 59.26 high, so column 20, row 2 gives 687.416 and 118.52. The
    // comparison allows for float rounding.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, 34.3708f, 59.26f}, {45, 5, 1546.686f, 296.3f}, {20, 2, 687.416f, 118.52f}};
    for (const auto& c : cases) {
        const engine::Vec2 p = Grid::gridCasePosition(grid->GetCaseFromPos(c.column, c.row));
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.column << "," << c.row;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.column << "," << c.row;
    }
    EXPECT_EQ(Grid::gridCasePosition(nullptr), engine::Vec2());
}

// CheckMoveSupGridCase also accepts a cell the actor holds already. A figure covering several
// cells needs this, because a shift by one can land on its own cells.
TEST_F(GridTest, FreeCellsAndCellsAnActorMayShiftOnto) {
    occupy(10, 2, actor(0));
    const GridCase* held = grid->GetCaseFromPos(10, 2);
    const GridCase* free = grid->GetCaseFromPos(11, 2);
    EXPECT_FALSE(Grid::CheckMoveCase(held));
    EXPECT_TRUE(Grid::CheckMoveCase(free));
    EXPECT_TRUE(Grid::CheckMoveSupGridCase(held, actor(0)));
    EXPECT_FALSE(Grid::CheckMoveSupGridCase(held, actor(1)));
    EXPECT_TRUE(Grid::CheckMoveSupGridCase(free, actor(1)));
    // Off the battlefield is never free.
    EXPECT_FALSE(Grid::CheckMoveCase(nullptr));
    EXPECT_FALSE(Grid::CheckMoveSupGridCase(nullptr, actor(0)));
}

TEST_F(GridTest, AnAttackCellGivesItsOccupantOnlyToTheOtherTeam) {
    const std::map<const KV_Actor*, int> teams = {{actor(0), 1}, {actor(1), 2}};
    occupy(5, 0, actor(0));
    occupy(6, 0, actor(1));
    const GridCase* ofTeam1 = grid->GetCaseFromPos(5, 0);
    const GridCase* ofTeam2 = grid->GetCaseFromPos(6, 0);
    EXPECT_EQ(grid->CheckAttackCase(2, ofTeam1), nullptr);  // no team reader yet: nobody is an enemy

    // The reader captures teams by reference, so it may be used only while this test body runs. An
    // actor missing from the map would make at throw.
    grid->SetTeamReader([&](const KV_Actor* a) { return teams.at(a); });
    // The first argument is the team that asks: team 2 gets the occupant of team 1's cell, while
    // team 1 gets null for the same cell.
    EXPECT_EQ(grid->CheckAttackCase(2, ofTeam1), actor(0));
    EXPECT_EQ(grid->CheckAttackCase(1, ofTeam1), nullptr);
    EXPECT_EQ(grid->CheckAttackCase(1, ofTeam2), actor(1));
    EXPECT_EQ(grid->CheckAttackCase(1, grid->GetCaseFromPos(7, 0)), nullptr);
    EXPECT_EQ(grid->CheckAttackCase(1, nullptr), nullptr);
}

TEST_F(GridTest, FreePositionSearchesTheBlockFrontColumnFirstAndLowerRowsFirst) {
    // Filling cells one by one in the order the search should find them: each answer must be the
    // next cell of that order.
    struct Case {
        int column, team;
        std::vector<int> columnOrder;  // battlefield columns, front first
    };
    // Team 1 faces right, so the front of its block is the highest column; team 2's front is the
    // lowest.
    const Case cases[] = {
        {42, 1, {44, 43, 42}}, {42, 2, {42, 43, 44}}, {0, 1, {2, 1, 0}}, {18, 2, {18, 19, 20}}};
    for (const auto& c : cases) {
        // Init empties the cells the previous case filled.
        grid->Init();
        for (int column : c.columnOrder)
            for (int row = 0; row < Grid::ROWS; ++row) {
                // The answer is relative to the block, not to the battlefield. For block 42 and
                // team 1 the first free cell, (44, 0), comes back as (2, 0).
                EXPECT_EQ(grid->ReturnFreePosition(c.column, c.team), (GridPos{column - c.column, row}))
                    << "block " << c.column << " team " << c.team;
                occupy(column, row, actor(0));
            }
        // After 3 columns of 6 rows the block is full, which is reported as (-1, -1).
        EXPECT_EQ(grid->ReturnFreePosition(c.column, c.team), (GridPos{-1, -1}));
    }
    // A block that would reach past either edge is refused before looking at the battlefield.
    grid->Init();
    for (int column : {43, 45, -1, 100})
        EXPECT_EQ(grid->ReturnFreePosition(column, 1), (GridPos{-1, -1})) << column;
}

TEST_F(GridTest, NearestFrontCellIsSearchedOutwardsFromTheRowHigherRowFirst) {
    struct Case {
        int fromRow;
        std::vector<int> rowOrder;
    };
    // At equal distance the higher row wins: from row 2 the search tries 3 before 1 and 4 before
    // 0. Rows past an edge are skipped, so from row 5 it simply runs down.
    const Case cases[] = {
        {5, {5, 4, 3, 2, 1, 0}}, {2, {2, 3, 1, 4, 0, 5}}, {0, {0, 1, 2, 3, 4, 5}}, {3, {3, 4, 2, 5, 1, 0}}};
    const int front = 20;
    for (const auto& c : cases) {
        grid->Init();
        // Only the row of this cell matters to the search; its column, 8, is far from the column
        // being searched.
        const GridCase* from = grid->GetCaseFromPos(8, c.fromRow);
        for (int row : c.rowOrder) {
            const GridCase* found = grid->FindNearestFreeCaseInColumn(from, front);
            ASSERT_NE(found, nullptr) << "from row " << c.fromRow;
            EXPECT_EQ(found->pos, (GridPos{front, row})) << "from row " << c.fromRow;
            // Taking the cell just found forces the next search to move on to the next row in the
            // order.
            occupy(front, row, actor(1));
        }
        EXPECT_EQ(grid->FindNearestFreeCaseInColumn(from, front), nullptr);
    }
    EXPECT_EQ(grid->FindNearestFreeCaseInColumn(nullptr, front), nullptr);
    EXPECT_EQ(grid->FindNearestFreeCaseInColumn(grid->GetCaseFromPos(0, 0), 46), nullptr);
}
