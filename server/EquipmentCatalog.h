#pragma once
// What the server needs to know of each equipment definition: kind, rarity, footprint on a squad
// and cost in army points. Read from the game's definition file, so that sizes and costs sent by a
// client are checked, not believed.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/PlistValue.h"

namespace server {

struct EquipmentInfo {
    int id = -1;
    int rarity = 0;  // 1 common ... 5 ruin
    int type = 0;    // 0 creature, 1 weapon, 2 shield, 3 armour, 4 special
    int width = 0;
    int height = 0;
    int value = 0;
};

class EquipmentCatalog {
public:
    static constexpr int kCreature = 0, kWeapon = 1, kShield = 2, kArmour = 3, kSpecial = 4;

    // The "ModelEquipementEnum" section of the definition file; records with an id below 0 are
    // not pieces a player can own, and a repeated id keeps its first record, as the game looks up.
    void load(const engine::PlistValue& definitions);
    void add(const EquipmentInfo& info);

    const EquipmentInfo* find(int id) const;
    std::size_t size() const { return byId_.size(); }
    // Ids of one rarity, in increasing order.
    std::vector<int> idsOfRarity(int rarity) const;

private:
    std::map<int, EquipmentInfo> byId_;
};

}  // namespace server
