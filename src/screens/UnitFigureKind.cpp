/*
 * Sorts a unit by the creature and special pieces of its loadout, and turns that kind into the
 * scale at which the editor draws it.
 */
#include "screens/UnitFigureKind.h"

#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

// The creature is tested first, so an artillery piece wins over a horse or boar in the special
// slot. A null unit or loadout gives OTHER, which EditorScale draws at 1.1852.
UnitFigureKind::Kind UnitFigureKind::Of(const KV_MetaUnit* unit) {
    if (!unit || !unit->loadout) return OTHER;
    const MetaEquipement* creature = unit->loadout->get_creatureEquip();
    if (creature && creature->isArtillery9Case()) return ARTILLERY_9;
    if (creature && creature->isArtillery6Case()) return ARTILLERY_6;
    if (creature && creature->isArtillery3Case()) return ARTILLERY_3;
    const MetaEquipement* special = unit->loadout->get_specialEquip();
    if (special && (special->isHorse() || special->isBoar())) return MOUNTED;
    return OTHER;
}

float UnitFigureKind::EditorScale(const KV_MetaUnit* unit) {
    switch (Of(unit)) {
        case ARTILLERY_3:
        case ARTILLERY_6:
            return 0.94816f;
        case ARTILLERY_9:
            return 0.53334f;
        default:
            return 1.1852f;
    }
}
