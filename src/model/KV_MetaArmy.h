#pragma once
// An army: five squads of 3 x 6 cells, the unit types designed for it and the equipment still free
// to build more of them. The server sends it as one "[A]" text; the editors change it in place and
// the battle fights copies of it.
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/GridPos.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"

class KV_MetaArmy : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[A]";
    static constexpr int SQUAD_COUNT = 5;
    static constexpr int POINT_BUDGET = 1000;

    using Inventory = KV_MetaUnit::Inventory;
    using UnitInventory = std::vector<engine::RefPtr<KV_MetaUnit>>;

    // No name, no points used, empty inventories, and squads 1 to 5 on columns 12, 9, 6, 3, 0.
    explicit KV_MetaArmy(int id);
    ~KV_MetaArmy() override;

    // The squad's own fit test; the points are the army editor's to check.
    bool CanAddUnitToArmy(const GridPos& pos, const KV_MetaUnit* unit, const KV_MetaSquad* squad) const;
    // Places the unit and counts its value in the used points.
    bool AddUnitToArmy(const GridPos& pos, const KV_MetaUnit* unit, KV_MetaSquad* squad);
    // Places the unit without counting it: a decoded text carries its used points.
    bool AddUnitToArmyDecode(const GridPos& pos, const KV_MetaUnit* unit, KV_MetaSquad* squad);
    // Takes the unit anchored at pos off the squad and its value off the used points.
    void RemoveUnitFromArmy(const GridPos& pos, const KV_MetaUnit* unit, KV_MetaSquad* squad);
    // Takes every placed copy of the unit type off the squads; each one comes back to the unit
    // type's available count and leaves the used points.
    void ReturnUnitFromArmy(KV_MetaUnit* unit);
    // Takes the pieces of every built copy of the unit type out of the inventories, or gives them
    // back. A piece worn in two slots counts twice.
    void RemoveUnitItems(const KV_MetaUnit* unit);
    void ReturnUnitItems(const KV_MetaUnit* unit);
    // Gives the unit the smallest id no unit type of the army has, and puts a copy of it first in
    // the unit inventory.
    void AddInventoryUnit(KV_MetaUnit* unit);
    // Drops every unit type with the unit's id.
    void RemoveUnitFromInventory(const KV_MetaUnit* unit);
    // Every unit type with the unit's id takes the unit's content.
    void RefreshInventoryUnitAt(const KV_MetaUnit* unit);
    // One per placed unit, over the five squads.
    int GetNumUnitInArmy() const;
    // Empties every squad and frees all points; unit types and their available counts stay.
    void ResetArmy();
    // Takes name, id, points and the five squads; the inventories stay this army's own.
    void Copy(const KV_MetaArmy& other);
    // "id[A]used points[A]name[A]N[A]unit 1[A]...[A]unit N[A]squad 1[A]...[A]squad 5". Appends the
    // unit types to the unit inventory and places units in the empty cells. A count larger than the
    // records present stops at the last record; missing fields keep their current values.
    void Decode(const std::string& text);
    std::string Encode() const;

    const std::string& GetName() const { return name; }
    int GetUsedPoints() const { return usedPoints; }
    int GetPointBudget() const { return pointBudget; }
    const UnitInventory& GetUnitInventory() const { return unitInventory; }
    // Squad n (1 to 5), or null.
    KV_MetaSquad* GetSquad(int n) const;
    // The unit type with this id, or null.
    KV_MetaUnit* GetInventoryUnit(int unitId) const;
    int GetFreePoints() const { return pointBudget - usedPoints; }

    int id;          // 1 to 5 for the player's armies, 6 for the arena army, -1 for opponents
    int usedPoints;  // the value of every placed unit
    int pointBudget;
    std::string name;
    Inventory creatureInventory;  // creature pieces still free to build with
    Inventory otherInventory;     // weapons, shields, armour and special pieces still free
    UnitInventory unitInventory;  // the army's unit types, newest first; never null entries
    std::array<engine::RefPtr<KV_MetaSquad>, SQUAD_COUNT> squads;  // squads 1 to 5, never null

private:
    void changeItems(const KV_MetaUnit* unit, int sign);
};
