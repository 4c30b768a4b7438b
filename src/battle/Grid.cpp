/*
 * Keeps the battlefield's cells in one array and searches it for free or enemy-held cells. The
 * searches for room go through CheckMoveCase, where a null cell counts as taken, so they need no
 * edge test of their own for the column. Init has to run first, because lookups on an empty array
 * give null. Lookups by team and squad number read the armies of the current round and give null
 * when there is none.
 */
#include "battle/Grid.h"

#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/RoundManager.h"

namespace {
// The player's side number in battle, the value the battle's team 1 carries.
constexpr int kTeam1 = 1;
}  // namespace

void Grid::Init() {
    cases.clear();
    cases.reserve(static_cast<std::size_t>(COLUMNS) * ROWS);
    // The loop order must match the index in GetCaseFromPos: column 3 of row 2 is the cell at 2 *
    // 46 + 3 = 95.
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column)
            cases.push_back(engine::adopt(new GridCase(GridPos(column, row))));
}

engine::Vec2 Grid::gridCasePosition(const GridCase* gridCase) {
    if (!gridCase) return {};
    return {static_cast<float>(gridCase->pos.x) * CASE_WIDTH,
            static_cast<float>(gridCase->pos.y) * CASE_HEIGHT};
}

bool Grid::CheckMoveCase(const GridCase* gridCase) {
    return gridCase && !gridCase->occupant;
}

bool Grid::CheckMoveSupGridCase(const GridCase* gridCase, const KV_Actor* actor) {
    return gridCase && (!gridCase->occupant || gridCase->occupant == actor);
}

KV_Actor* Grid::CheckAttackCase(int team, const GridCase* gridCase) const {
    if (!gridCase || !gridCase->occupant || !teamOf) return nullptr;
    return teamOf(gridCase->occupant) != team ? gridCase->occupant : nullptr;
}

GridPos Grid::ReturnFreePosition(int column, int team) const {
    // A block starts at column 42 at most: 43 is refused although its three columns would fit.
    if (column < 0 || column > LAST_BLOCK_COLUMN) return {-1, -1};
    // For team 1 and column 10 the columns tried are 12, 11, 10. A free cell at column 11, row 3
    // comes back as {1, 3}, an offset rather than a field column.
    for (int k = 0; k < BLOCK_COLUMNS; ++k) {
        // Team 1 faces higher columns, so its front is the block's last column.
        const int i = team == kTeam1 ? BLOCK_COLUMNS - 1 - k : k;
        for (int row = 0; row < ROWS; ++row)
            if (CheckMoveCase(GetCaseFromPos(column + i, row))) return {i, row};
    }
    return {-1, -1};
}

GridCase* Grid::FindNearestFreeCaseInColumn(const GridCase* from, int column) const {
    if (!from) return nullptr;
    const int y = from->pos.y;
    // From row 2 the rows are tried in the order 2, 3, 1, 4, 0, 5.
    for (int k = 0; k < ROWS; ++k) {
        if (y + k < ROWS) {
            GridCase* above = GetCaseFromPos(column, y + k);
            if (CheckMoveCase(above)) return above;
        }
        if (y - k >= 0) {
            GridCase* below = GetCaseFromPos(column, y - k);
            if (CheckMoveCase(below)) return below;
        }
    }
    return nullptr;
}

GridCase* Grid::GetCase(int team, int squadNumber, const GridPos& pos) const {
    const RoundManager* round = BattleGlobal::instance().roundManager.get();
    const BattleArmy* army = round ? round->ArmyOf(team) : nullptr;
    const BattleSquad* squad = army ? army->GetSquad(squadNumber) : nullptr;
    // A position that leads past the field's edge ends as null in GetCaseFromPos.
    return squad ? GetCaseFromPos(squad->column + pos.x, pos.y) : nullptr;
}

GridCase* Grid::CheckForNearestFrontCase(const GridCase* from, int team) const {
    const RoundManager* round = BattleGlobal::instance().roundManager.get();
    const BattleSquad* front = !round           ? nullptr
                               : team == kTeam1 ? round->team1FirstSquad()
                                                : round->team2FirstSquad();
    return front ? FindNearestFreeCaseInColumn(from, front->FrontColumn()) : nullptr;
}
