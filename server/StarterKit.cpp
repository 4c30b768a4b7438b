/*
 * Reads the starter collection and the starter army from tagged text and checks one against the
 * other. load() works in a fixed order: the collection, the unit types, the squads that refer to
 * those units, and last the totals, which need all of these. The static helpers hold the rules of
 * a loadout and of the squad grid: validParts() vets a unit before it is kept, and footprint()
 * feeds coveredCells() to find overlaps. The first broken rule ends load() with false and a
 * reason.
 */
#include "server/StarterKit.h"

#include <algorithm>
#include <set>

#include "server/TaggedText.h"

namespace server {

namespace {

// Indexed like UnitType::parts, so both orders must change together.
constexpr int kSlotKinds[5] = {EquipmentCatalog::kCreature, EquipmentCatalog::kWeapon,
                               EquipmentCatalog::kShield, EquipmentCatalog::kArmour,
                               EquipmentCatalog::kSpecial};

std::string trimmed(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t\r\n");
    std::size_t b = text.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

}  // namespace

// An empty slot or an id the catalog lacks adds nothing, and the result is at least 1 by 1, so a
// unit always takes up a cell.
std::pair<int, int> StarterKit::footprint(const UnitType& unit, const EquipmentCatalog& catalog) {
    int w = 0, h = 0;
    for (int id : unit.parts) {
        if (const EquipmentInfo* info = catalog.find(id)) {
            w += info->width;
            h += info->height;
        }
    }
    return {std::max(w, 1), std::max(h, 1)};
}

// The grid is 3 columns (x) of 6 cells (y). Cell 8 with size 2 by 3 is x = 1, y = 2 and covers 8,
// 9, 10, 2, 3 and 4; at cell 2 (x = 0) the same unit would leave the grid and get an empty list.
std::vector<int> StarterKit::coveredCells(int cell, std::pair<int, int> size) {
    if (cell < 0 || cell >= 18) return {};
    int x = cell / 6, y = cell % 6;
    if (x - size.first + 1 < 0 || y + size.second - 1 > 5) return {};
    std::vector<int> cells;
    for (int i = 0; i < size.first; ++i)
        for (int k = 0; k < size.second; ++k) cells.push_back((x - i) * 6 + (y + k));
    return cells;
}

bool StarterKit::validParts(const UnitType& unit, const EquipmentCatalog& catalog, std::string* error) {
    for (int slot = 0; slot < 5; ++slot) {
        int id = unit.parts[slot];
        if (id == -1) continue;
        const EquipmentInfo* info = catalog.find(id);
        if (!info) {
            if (error) *error = "unknown equipment " + std::to_string(id);
            return false;
        }
        if (info->type != kSlotKinds[slot]) {
            if (error) *error = "equipment " + std::to_string(id) + " does not fit its slot";
            return false;
        }
    }
    // Tested after the loop, so an unknown or misplaced piece is reported before a missing
    // creature.
    if (unit.parts[0] == -1) {
        if (error) *error = "a unit needs a creature";
        return false;
    }
    return true;
}

bool StarterKit::load(const std::string& collectionText, const std::string& armyText,
                      const EquipmentCatalog& catalog, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Old contents go first and are not restored on failure, so collection() and army() are
    // complete only after load() has returned true.
    collection_.clear();
    army_ = ArmyLayout();

    std::vector<std::string> entries = TaggedText::split(trimmed(collectionText), "[C]");
    int count = TaggedText::toInt(entries[0]);
    // One entry is the count itself, hence the + 1. Entries beyond the count are ignored.
    if (count < 0 || static_cast<std::size_t>(count) + 1 > entries.size())
        return fail("the starter collection's count does not match its items");
    for (int i = 1; i <= count; ++i) {
        std::vector<std::string> item = TaggedText::split(entries[i], "[M]");
        int quantity = TaggedText::toInt(item[0]);
        int id = item.size() > 1 ? TaggedText::toInt(item[1]) : -1;
        if (!catalog.find(id))
            return fail("the starter collection names unknown equipment " + std::to_string(id));
        if (quantity < 0) return fail("the starter collection holds a negative quantity");
        // An id listed twice has its quantities added up.
        collection_[id] += quantity;
    }

    std::vector<std::string> f = TaggedText::split(trimmed(armyText), "[A]");
    if (f.size() < 4) return fail("the starter army text is too short");
    // Cleaned for both tags, since an army text uses both as separators.
    army_.name = TaggedText::safeName(TaggedText::safeName(f[2], "[A]"), "[U]");
    int units = TaggedText::toInt(f[3]);
    // Four leading fields, one per unit, then five squads: with 3 units the text needs 12 fields,
    // units in f[4] to f[6] and squads in f[7] to f[11].
    if (units < 0 || f.size() != static_cast<std::size_t>(4 + units + 5))
        return fail("the starter army's unit count does not match its records");
    std::set<int> ids;
    for (int u = 0; u < units; ++u) {
        std::vector<std::string> r = TaggedText::split(f[4 + u], "[U]");
        if (r.size() != 5) return fail("a starter unit record needs 5 fields");
        UnitType unit;
        unit.id = TaggedText::toInt(r[0]);
        unit.name = TaggedText::safeName(TaggedText::safeName(r[1], "[A]"), "[U]");
        unit.available = TaggedText::toInt(r[2]);
        unit.built = TaggedText::toInt(r[3]);
        std::vector<std::string> pe = TaggedText::split(r[4], "[PE]");
        if (pe.size() != 5) return fail("a starter loadout needs 5 items");
        for (int s = 0; s < 5; ++s) {
            std::vector<std::string> m = TaggedText::split(pe[s], "[M]");
            unit.parts[s] = m.size() > 1 ? TaggedText::toInt(m[1]) : -1;
        }
        // Squad cells find their unit by id and read anything below 1 as empty, so ids must be
        // unique and positive.
        if (unit.id < 1 || !ids.insert(unit.id).second)
            return fail("starter unit ids must be distinct and >= 1");
        if (unit.built < 1 || unit.built > 99) return fail("a starter unit is built 1 to 99 times");
        std::string why;
        if (!validParts(unit, catalog, &why))
            return fail("starter unit " + std::to_string(unit.id) + ": " + why);
        army_.units.push_back(unit);
    }

    // Counts placements over all five squads together; the overlap map below starts afresh for
    // each squad.
    std::map<int, int> placed;
    for (int s = 0; s < 5; ++s) {
        std::vector<std::string> cells = TaggedText::split(f[4 + units + s], "[S]");
        // Three leading fields, of which only the speed is used, then the 18 cells.
        if (cells.size() != 21) return fail("a starter squad record needs 21 fields");
        SquadLayout& squad = army_.squads[s];
        squad.speed = TaggedText::toInt(cells[2]);
        if (squad.speed < 0 || squad.speed > 2) return fail("a squad speed is 0, 1 or 2");
        std::array<bool, 18> taken{};
        for (int c = 0; c < 18; ++c) {
            int id = TaggedText::toInt(cells[3 + c]);
            squad.cells[c] = -1;
            if (id < 1) continue;
            auto unit = std::find_if(army_.units.begin(), army_.units.end(),
                                     [&](const UnitType& t) { return t.id == id; });
            if (unit == army_.units.end())
                return fail("a starter squad names unknown unit " + std::to_string(id));
            std::vector<int> cover = coveredCells(c, footprint(*unit, catalog));
            // A footprint is never smaller than one cell, so an empty list can only mean that the
            // unit leaves the grid.
            if (cover.empty())
                return fail("a starter unit does not fit its squad at cell " + std::to_string(c));
            for (int k : cover) {
                if (taken[k]) return fail("starter units overlap at cell " + std::to_string(k));
                taken[k] = true;
            }
            squad.cells[c] = id;
            ++placed[id];
        }
    }

    std::map<int, int> used;
    for (UnitType& unit : army_.units) {
        if (placed[unit.id] > unit.built) return fail("a starter unit is placed more often than it is built");
        // Replaces the number read from the text: built 5 and placed 3 leaves 2 available.
        unit.available = unit.built - placed[unit.id];
        // Every built copy needs its own pieces: two unit types built 3 and 4 times with the same
        // weapon need 7 of it.
        for (int id : unit.parts)
            if (id >= 0) used[id] += unit.built;
    }
    for (const auto& [id, n] : used)
        if (collection_[id] < n)
            return fail("the starter collection holds too few of equipment " + std::to_string(id));
    return true;
}

}  // namespace server
