#pragma once
// The type and rarity filters of the equipment lists (the unit editor and the equipment screen):
// the value and the picture of each of the six entries of their drop-down lists, and the test a
// piece passes. 999 lets every piece through.
#include <array>

class ModelEquipement;

class EquipmentFilter {
public:
    static constexpr int ALL = 999;
    static constexpr int ENTRY_COUNT = 6;
    static const std::array<int, ENTRY_COUNT> TYPE_VALUES;
    static const std::array<const char*, ENTRY_COUNT> TYPE_IMAGES;
    static const std::array<int, ENTRY_COUNT> RARITY_VALUES;
    static const std::array<const char*, ENTRY_COUNT> RARITY_IMAGES;

    // Whether a piece of that definition is shown under the two filters.
    static bool Shows(const ModelEquipement* definition, int typeFilter, int rarityFilter);
    // The entry of a filter value, 0 (all) for a value no entry has.
    static int TypeEntryOf(int value);
    static int RarityEntryOf(int value);
};
