/*
 * Holds the filter tables and the test that lists apply to each definition. Values and pictures
 * are matched by index, so an entry's two tables must change together.
 */
#include "screens/EquipmentFilter.h"

#include "definitions/ModelEquipement.h"

const std::array<int, EquipmentFilter::ENTRY_COUNT> EquipmentFilter::TYPE_VALUES = {
    ALL,
    ModelEquipement::TYPE_CREATURE,
    ModelEquipement::TYPE_WEAPON,
    ModelEquipement::TYPE_SHIELD,
    ModelEquipement::TYPE_ARMOR,
    ModelEquipement::TYPE_SPECIAL};
const std::array<const char*, EquipmentFilter::ENTRY_COUNT> EquipmentFilter::TYPE_IMAGES = {
    "CreateSoldierUI/R/selectbtn_1.png", "CreateSoldierUI/R/selectbtn_2.png",
    "CreateSoldierUI/R/selectbtn_3.png", "CreateSoldierUI/R/selectbtn_4.png",
    "CreateSoldierUI/R/selectbtn_5.png", "CreateSoldierUI/R/selectbtn_6.png"};
const std::array<int, EquipmentFilter::ENTRY_COUNT> EquipmentFilter::RARITY_VALUES = {
    ALL,
    ModelEquipement::RARITY_COMMUN,
    ModelEquipement::RARITY_UNCOMMUN,
    ModelEquipement::RARITY_RARE,
    ModelEquipement::RARITY_LEGENDARY,
    ModelEquipement::RARITY_RUIN};
// File numbers do not follow the entry order: the uncommon entry, 2, uses picture 14 and the
// legendary one, 4, uses 11. Sorting the names would show wrong pictures.
const std::array<const char*, EquipmentFilter::ENTRY_COUNT> EquipmentFilter::RARITY_IMAGES = {
    "CreateSoldierUI/R/selectbtn_1.png",  "CreateSoldierUI/R/selectbtn_15.png",
    "CreateSoldierUI/R/selectbtn_14.png", "CreateSoldierUI/R/selectbtn_13.png",
    "CreateSoldierUI/R/selectbtn_11.png", "CreateSoldierUI/R/selectbtn_12.png"};

// Both filters must pass, and ALL switches off its own one only. A missing definition is hidden
// even under ALL.
bool EquipmentFilter::Shows(const ModelEquipement* definition, int typeFilter, int rarityFilter) {
    if (!definition) return false;
    return (rarityFilter == ALL || definition->rarity == rarityFilter) &&
           (typeFilter == ALL || definition->type == typeFilter);
}

// ALL matches at entry 0 and an unknown value falls back to 0, so the result does not tell them
// apart.
int EquipmentFilter::TypeEntryOf(int value) {
    for (int i = 0; i < ENTRY_COUNT; ++i)
        if (TYPE_VALUES[i] == value) return i;
    return 0;
}

int EquipmentFilter::RarityEntryOf(int value) {
    for (int i = 0; i < ENTRY_COUNT; ++i)
        if (RARITY_VALUES[i] == value) return i;
    return 0;
}
