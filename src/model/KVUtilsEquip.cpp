/*
 * Books gained pieces in the collection and then in the stock of each army already requested,
 * because such an army does not look at the collection again. Armies not yet requested are
 * skipped, or the gain would count twice once their stock is drawn from the raised collection.
 */
#include "model/KVUtilsEquip.h"

#include "app/DataPool.h"
#include "definitions/ModelEquipement.h"
#include "model/KV_GameProgress.h"
#include "model/SaturatingInt.h"

namespace KVUtils {

void EquipNewlyIncreased(int amount, int definitionId) {
    const DataPool& pool = Singleton<DataPool>::instance();
    KV_GameProgress* progress = pool.gameProgress.get();
    if (!progress) return;
    MetaEquipement* owned = progress->collection->GetItem(definitionId);
    if (!owned) return;
    owned->quantity = saturatingAdd(owned->quantity, amount);
    ModelEquipement* definition = owned->definition.get();
    for (int n = 1; n <= KV_GameProgress::totalArmyCount; ++n) {
        if (!pool.isArmyRequested(n)) continue;
        KV_MetaArmy* army = progress->getArmy(n);
        auto& stock = definition->type == ModelEquipement::TYPE_CREATURE ? army->creatureInventory
                                                                         : army->otherInventory;
        // A stock can lack a piece the collection has, since CreateArmyInventory leaves out
        // quantities of 0 or less; it then gets an entry of its own.
        MetaEquipement* held = nullptr;
        for (const auto& item : stock)
            if (item->definition->id == definitionId) {
                held = item.get();
                break;
            }
        if (held)
            held->quantity = saturatingAdd(held->quantity, amount);
        else
            stock.push_back(engine::adopt(new MetaEquipement(amount, definition)));
    }
}

}  // namespace KVUtils
