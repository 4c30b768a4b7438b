/*
 * Keeps one lock flag per loadout slot, in step with the pieces equipped. LockSlot sets or lifts
 * flags for a new piece and empties the slots it blocks, Unequipped lifts the flags a leaving
 * piece had set, and LockFrom rebuilds them all by running LockSlot over a whole loadout.
 */
#include "screens/UnitSlotLocks.h"

#include "definitions/ModelEquipement.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

int UnitSlotLocks::SlotOfType(int type) {
    switch (type) {
        case ModelEquipement::TYPE_CREATURE:
            return CREATURE;
        case ModelEquipement::TYPE_WEAPON:
            return WEAPON;
        case ModelEquipement::TYPE_ARMOR:
            return ARMOR;
        case ModelEquipement::TYPE_SHIELD:
            return SHIELD;
        case ModelEquipement::TYPE_SPECIAL:
            return SPECIAL;
        default:
            return -1;
    }
}

// Does not check for null: LockSlot and Unequipped both return early on a null piece before they
// get here.
bool UnitSlotLocks::holdsBothHands(const MetaEquipement* piece) {
    return piece->is2Hand() || piece->isSpear() || piece->isBow() || piece->isMusket() || piece->isStaff();
}

// The creature slot falls to the default branch and is left alone, since no piece locks it.
void UnitSlotLocks::empty(int slot, MetaPlayerEquipement* loadout) {
    if (!loadout) return;
    switch (slot) {
        case WEAPON:
            loadout->set_weaponEquip(nullptr);
            break;
        case ARMOR:
            loadout->set_armorEquip(nullptr);
            break;
        case SHIELD:
            loadout->set_shieldEquip(nullptr);
            break;
        case SPECIAL:
            loadout->set_specialEquip(nullptr);
            break;
        default:
            break;
    }
}

// A null loadout still updates the flags, and only the emptying is skipped. For example, equipping
// a bow locks slot 3 and clears its shield.
void UnitSlotLocks::LockSlot(const MetaEquipement* piece, MetaPlayerEquipement* loadout) {
    if (!piece) return;
    const bool isWeapon = piece->definition->type == ModelEquipement::TYPE_WEAPON;
    const bool isCreature = piece->definition->type == ModelEquipement::TYPE_CREATURE;
    if (isWeapon && holdsBothHands(piece)) {
        locked[SHIELD] = true;
        empty(SHIELD, loadout);
    } else if (isCreature && piece->isArtillery()) {
        for (int slot : {WEAPON, SHIELD, ARMOR, SPECIAL}) {
            locked[slot] = true;
            empty(slot, loadout);
        }
    } else if (isWeapon && (piece->is1Hand() || piece->isPistol())) {
        // Replacing a bow with a one-handed weapon frees the shield slot here, without a call to
        // Unequipped.
        locked[SHIELD] = false;
    } else if (locked[WEAPON] && locked[SPECIAL] && locked[ARMOR] && locked[SHIELD]) {
        UnlockAll();  // an ordinary piece after an artillery piece
    }
}

// Only the flags change: pieces that LockSlot removed from the loadout do not come back.
void UnitSlotLocks::Unequipped(const MetaEquipement* piece) {
    if (!piece) return;
    if (piece->definition->type == ModelEquipement::TYPE_CREATURE && piece->isArtillery()) {
        for (int slot : {WEAPON, SHIELD, ARMOR, SPECIAL}) locked[slot] = false;
    } else if (piece->definition->type == ModelEquipement::TYPE_WEAPON && holdsBothHands(piece)) {
        locked[SHIELD] = false;
    }
}

void UnitSlotLocks::LockFrom(MetaPlayerEquipement* loadout) {
    // Starting from no locks keeps those of an earlier loadout from surviving, even when loadout
    // is null.
    UnlockAll();
    if (!loadout) return;
    // special, armour, shield, weapon, creature: the creature last, so an artillery piece wins.
    const MetaEquipement* pieces[] = {loadout->get_specialEquip(), loadout->get_armorEquip(),
                                      loadout->get_shieldEquip(), loadout->get_weaponEquip(),
                                      loadout->get_creatureEquip()};
    for (const MetaEquipement* piece : pieces) LockSlot(piece, loadout);
}
