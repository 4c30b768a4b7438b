#pragma once
// The players' armies in the database: unit types, the squads' speeds and the anchor cell of
// every placed copy. Covered cells and used points are worked out from the equipment definitions
// whenever an army is written, so they can never disagree with the units. The caller holds the
// database lock.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"
#include "server/EquipmentCatalog.h"
#include "server/StarterKit.h"

namespace server {

class ArmyStore {
public:
    static constexpr int kArmyCount = 6;  // 1 to 5, and 6 for the arena
    static constexpr int kSquads = 5;
    static constexpr int kCells = 18;

    using Anchors = std::array<std::array<int, kCells>, kSquads>;  // unit id or -1

    // Empty squads for all six armies, and the starter army in army 1 and the arena army.
    static bool createArmies(Database& db, int userId, const ArmyLayout& starter);

    // The reads below set *failed (when given) if the storage could not be read to the end.
    static std::vector<UnitType> units(Database& db, int userId, int armyId, bool* failed = nullptr);
    static std::optional<UnitType> unit(Database& db, int userId, int armyId, int unitId);
    static Anchors anchors(Database& db, int userId, int armyId, bool* failed = nullptr);
    static std::array<int, kSquads> speeds(Database& db, int userId, int armyId, bool* failed = nullptr);
    static int placedUnitCount(Database& db, int userId, int armyId);

    // The army as the game reads it ("[A]" record); nothing when the storage cannot be read, never
    // an army made up of what could be read.
    static std::optional<std::string> encode(Database& db, const EquipmentCatalog& catalog, int userId,
                                             int armyId);
    static std::string defaultName(int armyId);

    // Whether a unit of that footprint can be anchored at cell of the squad, every cell it covers
    // lying in the squad and free of the other placed units.
    static bool fits(const Anchors& anchors, int squad, int cell, std::pair<int, int> size,
                     const std::vector<UnitType>& units, const EquipmentCatalog& catalog);
    static int unitValue(const UnitType& unit, const EquipmentCatalog& catalog);

    static bool insertUnit(Database& db, int userId, int armyId, const UnitType& unit);
    static bool place(Database& db, int userId, int armyId, int squad, int cell, int unitId);
};

}  // namespace server
