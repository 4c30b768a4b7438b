#pragma once
// One squad of an army: a block of 3 x 6 cells on which unit types are placed, and the speed it
// marches at. Cell i is the cell (i div 6, i mod 6); a placed unit's anchor cell holds a copy of the
// unit, and the other cells of its footprint hold covered-cell markers. A unit w wide and h high
// anchored at (x, y) covers the columns x - w + 1 to x and the rows y to y + h - 1.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/GridPos.h"
#include "model/KV_MetaUnit.h"

class KV_MetaArmy;
class MetaSquadSpeed;

class KV_MetaSquad : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[S]";
    static constexpr int COLUMNS = 3, ROWS = 6, CELL_COUNT = COLUMNS * ROWS;

    // Eighteen empty cells, on hold. army is the owner, whose unit types the squad text names.
    KV_MetaSquad(int id, KV_MetaArmy* army, int column);
    ~KV_MetaSquad() override;

    // The cell (i div 6, i mod 6); (0, 0) for an index outside the squad.
    static GridPos GetPosInSquad(int i);
    // Whether every cell the unit would cover when anchored at pos lies in the squad and is empty.
    bool CanAddUnit(const GridPos& pos, const KV_MetaUnit* unit) const;
    // Places a copy of the unit at pos when it fits.
    bool AddUnit(const GridPos& pos, const KV_MetaUnit* unit);
    // Empties the cells the unit covers when anchored at pos (pos is the anchor of a placed unit) and
    // returns the unit's width. Cells outside the squad are left alone: the unit may have grown since
    // it was placed.
    int RemoveUnit(const GridPos& pos, const KV_MetaUnit* unit);
    // Empties every cell; the speed stays.
    void ResetSquad();
    // Hold, slow, fast, hold again; any other speed goes to hold. Every cell's unit takes the speed.
    void SwitchSpeed();
    // The value of the speed SwitchSpeed would choose.
    int PreSwitchSpeed() const;
    // Takes id, column, speed and the content of the eighteen cells; the cell objects stay this
    // squad's own.
    void Copy(const KV_MetaSquad& other);
    // "id[S]column[S]speed id[S]cell 0[S]...[S]cell 17[S]": a cell names the unit type of the owning
    // army anchored there; a unit type the army lacks, or an empty or covered cell, leaves it empty.
    // Missing fields keep their current values.
    void Decode(const std::string& text);
    std::string Encode() const;
    // The same reading of a squad record inside a larger text, and the same writing at its end.
    void decodeText(std::string_view text);
    void appendEncoded(std::string& out) const;

    // Cell i (0 to 17), or null outside the squad.
    KV_MetaUnit* GetCell(int i) const;
    // Cell (x, y), or null outside the squad.
    KV_MetaUnit* GetCellAt(int x, int y) const;
    MetaSquadSpeed* GetSpeed() const { return speed.get(); }

    int column;  // 12, 9, 6, 3, 0 for squads 1 to 5; carried in the text, not read by the army
    int id;      // 1 to 5
    std::array<engine::RefPtr<KV_MetaUnit>, CELL_COUNT> cells;  // never null
    engine::RefPtr<MetaSquadSpeed> speed;                       // one of the registry's speeds
    KV_MetaArmy* army;  // the owner, not held: the army holds its squads

private:
    friend class KV_MetaArmy;

    // What placing several units looks up once, on the first placement that needs it: the name and
    // the defaults of covered cells, and the animation set the copies of unit types take.
    struct Placing {
        std::optional<std::string> coverName;
        std::optional<KV_MetaUnit::CellDefaults> coverDefaults;
        bool setKnown = false;
        ModelAnim* setAsked = nullptr;  // the unit type's set
        ModelAnim* setFound = nullptr;  // the set its copy takes
    };

    static bool inSquad(int x, int y) { return x >= 0 && x < COLUMNS && y >= 0 && y < ROWS; }
    // AddUnit. A current unit type was read from the same army text as the squad: its definitions
    // are copied as they are.
    bool placeUnit(const GridPos& pos, const KV_MetaUnit* unit, bool current, Placing& placing);
    // decodeText; the army's unit types from position firstCurrent on were read from the same text.
    void decodeRecord(std::string_view text, std::size_t firstCurrent);
    // Places at cells 0 to count - 1 every unit type of the army with the id the cell names.
    void placeNamedUnits(const int* unitIds, int count, std::size_t firstCurrent);
    bool fits(const GridPos& pos, int width, int height) const;
    bool isEmptyAt(int x, int y) const;
};
