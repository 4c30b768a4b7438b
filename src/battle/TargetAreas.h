#pragma once
// Where an attack's targets stand, by the shape of the attack alone: cells of the battlefield grid
// counted from the striker's cell towards the enemy (forward +1 for the side that marches right, -1
// for the other). The striker then hits whoever occupies them, in the order given; a figure covering
// several listed cells is hit once per cell. Cells may lie off the grid: they hold nobody.
#include <functional>
#include <vector>

namespace TargetAreas {

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// Whether a figure stands on a cell of the grid.
using Occupied = std::function<bool(Cell)>;

// A melee splash: from rowsAbove rows above the striker's row to rows - 1 below it, and from
// columnsBehind columns behind the cell ahead of it to columnsAhead - 1 beyond; row by row.
std::vector<Cell> MeleeSplash(Cell striker, int forward, int rowsAbove, int rows, int columnsBehind,
                              int columnsAhead);
// A cannon's splash: from the struck column, columnsAhead columns deep, over rows rows from the
// striker's row down; row by row.
std::vector<Cell> CannonSplash(Cell striker, int struckColumn, int forward, int rows, int columnsAhead);
// Every cell of the striker's row ahead of it, up to the grid's edge.
std::vector<Cell> FullLine(Cell striker, int forward);
// The nearest occupied cell of the striker's row ahead of it; none when the row is empty.
std::vector<Cell> FirstInLine(Cell striker, int forward, const Occupied& occupied);
// On every row, the first three occupied cells of the enemy squads' blocks, squad after squad, each
// block read from its front column away from the striker.
std::vector<Cell> FirstThreeOfEachRow(const std::vector<int>& squadFrontColumns, int forward,
                                      const Occupied& occupied);
// On every row, the first occupied cell of one squad's block, read from its front column.
std::vector<Cell> SquadFrontLine(int frontColumn, int forward, const Occupied& occupied);

}  // namespace TargetAreas
