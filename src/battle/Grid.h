#pragma once
// The battlefield: 46 columns by 6 rows. Column 0 is the left edge, row 0 the bottom row; team 1
// advances towards higher columns, team 2 towards lower ones. The grid answers which cell lies at a
// coordinate, whether a cell is free or holds an enemy, where a cell lies on the screen, and where
// a newcomer or a figure heading for the front can stand.
#include <functional>
#include <utility>
#include <vector>

#include "battle/GridCase.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class Grid : public engine::Ref {
public:
    static constexpr int COLUMNS = 46;
    static constexpr int ROWS = 6;
    static constexpr float CASE_WIDTH = 34.3708f;
    static constexpr float CASE_HEIGHT = 59.26f;
    // A squad block spans three columns; the summons look for room inside one.
    static constexpr int BLOCK_COLUMNS = 3;
    static constexpr int LAST_BLOCK_COLUMN = 42;

    // Creates the 276 free cells, row by row from row 0, each row from column 0 to 45. Calling it
    // again starts a fresh battlefield.
    void Init();

    // The cell at (column, row), or null off the battlefield: a coordinate past an edge never
    // wraps onto the neighbouring row.
    // Inline: every range scan of every figure asks it, cell after cell.
    GridCase* GetCaseFromPos(int column, int row) const {
        if (column < 0 || column >= COLUMNS || row < 0 || row >= ROWS) return nullptr;
        const std::size_t index = static_cast<std::size_t>(row) * COLUMNS + static_cast<std::size_t>(column);
        return index < cases.size() ? cases[index].get() : nullptr;
    }
    // The centre of the cell in the battle display layer; the origin for no cell.
    static engine::Vec2 gridCasePosition(const GridCase* gridCase);

    // True when the cell has no occupant. A missing cell (off the battlefield) is never free.
    static bool CheckMoveCase(const GridCase* gridCase);
    // True when the cell has no occupant or is held by actor itself, as when a large figure checks
    // that its extra cells can shift. A missing cell is never free.
    static bool CheckMoveSupGridCase(const GridCase* gridCase, const KV_Actor* actor);
    // The occupant when it fights for another team than team, else null. A dying occupant is still
    // returned; the callers decide. Needs the team reader; without one no occupant counts as enemy.
    KV_Actor* CheckAttackCase(int team, const GridCase* gridCase) const;
    // How the battle tells an actor's team; set once the battle's actors exist.
    void SetTeamReader(std::function<int(const KV_Actor*)> reader) { teamOf = std::move(reader); }

    // Room for a newcomer in the block starting at column: the block's offset (0..2) and row of the
    // first free cell, searching the block's front column first (column + 2 for team 1, column for
    // team 2) and lower rows first; (-1, -1) when the block is full or starts outside columns 0..42.
    GridPos ReturnFreePosition(int column, int team) const;
    // The free cell of the given column nearest to the row of from, searching from that row
    // outwards and taking the higher row of two at the same distance; null when the column is full
    // or there is no starting cell. The battle passes its front squad's front column.
    GridCase* FindNearestFreeCaseInColumn(const GridCase* from, int column) const;

    // The battlefield cell of a unit's squad-relative position: (squad column + x, y) for the squad
    // of that number in team's army of the current battle; null without such a squad or cell.
    GridCase* GetCase(int team, int squadNumber, const GridPos& pos) const;
    // The free cell of the front column of team's front squad nearest to the row of from; null when
    // the team has no squad or the column is full.
    GridCase* CheckForNearestFrontCase(const GridCase* from, int team) const;

private:
    std::vector<engine::RefPtr<GridCase>> cases;  // row-major: cell (c, r) at r * 46 + c
    std::function<int(const KV_Actor*)> teamOf;
};
