#pragma once
// The slot locks of the unit editor: which of a loadout's slots take no piece because of the
// pieces already chosen. Two-handed weapons, spears, bows, muskets and staves leave no hand for a
// shield; an artillery piece takes no weapon, shield, armour or special piece; the creature slot is
// never locked.
#include <array>

class MetaEquipement;
class MetaPlayerEquipement;

class UnitSlotLocks {
public:
    // Slot numbers of the editor: 0 creature, 1 weapon, 2 armour, 3 shield, 4 special.
    static constexpr int CREATURE = 0, WEAPON = 1, ARMOR = 2, SHIELD = 3, SPECIAL = 4, COUNT = 5;

    // The editor's slot of a piece type (ModelEquipement::TYPE_*), -1 for none.
    static int SlotOfType(int type);

    bool IsLocked(int slot) const { return slot >= 0 && slot < COUNT && locked[slot]; }
    void UnlockAll() { locked.fill(false); }
    // The locks that follow from equipping piece; the slots it locks are emptied in loadout.
    void LockSlot(const MetaEquipement* piece, MetaPlayerEquipement* loadout);
    // The locks lifted when piece leaves its slot.
    void Unequipped(const MetaEquipement* piece);
    // Locks every slot the five pieces of loadout call for, from no lock at all.
    void LockFrom(MetaPlayerEquipement* loadout);

private:
    static void empty(int slot, MetaPlayerEquipement* loadout);
    static bool holdsBothHands(const MetaEquipement* piece);

    std::array<bool, COUNT> locked{};
};
