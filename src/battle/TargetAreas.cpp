/*
 * Turns an attack's shape into an ordered list of cells, keeping no state between calls. The
 * splash functions do pure arithmetic and never clip to the grid, the line walks stop at its edge,
 * and the rest ask the caller's occupied test which cells to keep.
 */
#include "battle/TargetAreas.h"

#include "battle/Grid.h"

namespace TargetAreas {

// With striker {5,3}, forward -1, rowsAbove 1, rows 2, columnsBehind 0 and columnsAhead 2, rows 2
// to 4 each give column 4, then 3.
std::vector<Cell> MeleeSplash(Cell striker, int forward, int rowsAbove, int rows, int columnsBehind,
                              int columnsAhead) {
    std::vector<Cell> cells;
    const int aheadColumn = striker.column + forward;
    for (int y = striker.row - rowsAbove; y <= striker.row + rows - 1; ++y)
        for (int k = -columnsBehind; k <= columnsAhead - 1; ++k)
            cells.push_back({aheadColumn + forward * k, y});
    return cells;
}

std::vector<Cell> CannonSplash(Cell striker, int struckColumn, int forward, int rows, int columnsAhead) {
    std::vector<Cell> cells;
    for (int y = striker.row; y <= striker.row + rows - 1; ++y)
        for (int k = 0; k <= columnsAhead - 1; ++k) cells.push_back({struckColumn + forward * k, y});
    return cells;
}

std::vector<Cell> FullLine(Cell striker, int forward) {
    std::vector<Cell> cells;
    // A forward of 0 would never leave the grid, so it must be nonzero.
    for (int c = striker.column + forward; c >= 0 && c < Grid::COLUMNS; c += forward)
        cells.push_back({c, striker.row});
    return cells;
}

std::vector<Cell> FirstInLine(Cell striker, int forward, const Occupied& occupied) {
    for (int c = striker.column + forward; c >= 0 && c < Grid::COLUMNS; c += forward)
        if (occupied({c, striker.row})) return {{c, striker.row}};
    return {};
}

std::vector<Cell> FirstThreeOfEachRow(const std::vector<int>& squadFrontColumns, int forward,
                                      const Occupied& occupied) {
    std::vector<Cell> cells;
    for (int y = 0; y < Grid::ROWS; ++y) {
        // Counted per row across squads: two found in the first block leave one for the next.
        int found = 0;
        for (int front : squadFrontColumns) {
            for (int k = 0; k < Grid::BLOCK_COLUMNS && found < 3; ++k) {
                // Not clipped, so occupied must accept columns off the grid.
                const Cell c{front + forward * k, y};
                if (occupied(c)) {
                    cells.push_back(c);
                    ++found;
                }
            }
            if (found >= 3) break;
        }
    }
    return cells;
}

std::vector<Cell> SquadFrontLine(int frontColumn, int forward, const Occupied& occupied) {
    std::vector<Cell> cells;
    for (int y = 0; y < Grid::ROWS; ++y)
        for (int k = 0; k < Grid::BLOCK_COLUMNS; ++k) {
            const Cell c{frontColumn + forward * k, y};
            if (occupied(c)) {
                cells.push_back(c);
                // Leaves only this row's scan; a row with nobody adds no cell.
                break;
            }
        }
    return cells;
}

}  // namespace TargetAreas
