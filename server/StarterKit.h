#pragma once
// What a new player owns: a collection of equipment and one army ready to fight, so that the game
// can be played at once. Both are tagged texts (a "[C]" collection, an "[A]" army), read from
// the data folder's config/StarterArmy.txt and config/StarterCollection.txt (the game's own
// content, in one place), and checked against the equipment definitions when the server starts.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "server/EquipmentCatalog.h"

namespace server {

struct UnitType {
    int id = 0;
    std::string name;
    int available = 0;
    int built = 0;
    // Definition ids of the loadout in the army text's order: creature, weapon, shield, armour,
    // special; -1 for an empty slot.
    std::array<int, 5> parts{-1, -1, -1, -1, -1};
};

struct SquadLayout {
    int speed = 0;
    std::array<int, 18> cells{};  // anchor cells hold a unit id, all others -1
};

struct ArmyLayout {
    std::string name;
    std::vector<UnitType> units;
    std::array<SquadLayout, 5> squads{};
};

class StarterKit {
public:
    // Reads both texts; false with a reason when a text is malformed, names an unknown piece, or
    // its units need more pieces than the collection holds.
    bool load(const std::string& collectionText, const std::string& armyText, const EquipmentCatalog& catalog,
              std::string* error);

    const std::map<int, int>& collection() const { return collection_; }
    const ArmyLayout& army() const { return army_; }

    // Footprint of a loadout: its pieces' widths and heights summed.
    static std::pair<int, int> footprint(const UnitType& unit, const EquipmentCatalog& catalog);
    // The cells a unit of that footprint anchored at cell covers, or nothing when it leaves the
    // squad (a unit extends towards x = 0 and towards y = 5; cell = x * 6 + y).
    static std::vector<int> coveredCells(int cell, std::pair<int, int> size);
    // Checks the loadout's pieces: known, of their slot's kind, a creature present.
    static bool validParts(const UnitType& unit, const EquipmentCatalog& catalog, std::string* error);

private:
    std::map<int, int> collection_;  // definition id -> quantity
    ArmyLayout army_;
};

}  // namespace server
