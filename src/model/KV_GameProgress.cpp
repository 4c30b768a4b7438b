/*
 * Owns the player's armies, collection and campaign progress and replaces them all together.
 * Armies begin with empty stocks, and CreateArmyInventory fills one from the collection, so the
 * collection and the army's unit types must be in place before it runs.
 */
#include "model/KV_GameProgress.h"

#include "definitions/ModelEquipement.h"

namespace {
constexpr const char* kArmyNames[KV_GameProgress::totalArmyCount] = {"Training Army", "Army2", "Army3",
                                                                     "Army4",         "Army5", "ArmyPVP"};
}

KV_GameProgress::KV_GameProgress() {
    createAll();
}

KV_GameProgress::~KV_GameProgress() = default;

const char* KV_GameProgress::ArmyName(int n) {
    return n >= 1 && n <= totalArmyCount ? kArmyNames[n - 1] : kArmyNames[0];
}

// Makes new objects instead of emptying the old ones, so a pointer taken from getArmy or
// GetCollection before a clear does not lead to the new state.
void KV_GameProgress::createAll() {
    currentSelectedArmy = 1;
    campaignProgress = engine::adopt(new MetaCampaignProgress());
    collection = engine::adopt(new MetaCollection());
    for (int n = 1; n <= totalArmyCount; ++n) {
        engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(n));
        army->name = ArmyName(n);
        armies[static_cast<std::size_t>(n - 1)] = army;
    }
}

void KV_GameProgress::ClearAllProgress() {
    createAll();
}

KV_MetaArmy* KV_GameProgress::getArmy(int n) const {
    if (n < 2 || n > totalArmyCount) n = 1;
    return armies[static_cast<std::size_t>(n - 1)].get();
}

void KV_GameProgress::CreateArmyInventory(int n) {
    KV_MetaArmy* army = getArmy(n);
    for (const auto& item : collection->items) {
        if (item->quantity <= 0) continue;
        // Each army gets its own entry, so building in one army leaves the collection and the
        // other armies' stocks unchanged.
        auto stock = engine::adopt(new MetaEquipement(item->quantity, item->definition.get()));
        if (item->definition->type == ModelEquipement::TYPE_CREATURE)
            army->creatureInventory.push_back(stock);
        else
            army->otherInventory.push_back(stock);
    }
    // Must follow the filling, since RemoveUnitItems only lowers entries that exist: 10 pieces and
    // a type built 3 times with one each leave 7.
    for (const auto& unit : army->unitInventory) army->RemoveUnitItems(unit.get());
}
