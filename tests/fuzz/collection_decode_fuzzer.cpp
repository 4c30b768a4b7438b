// Any collection text decodes without a crash or an out-of-bounds access, keeps one item per
// definition, and reads back from its own text alike; the army stock built from it and pieces gained
// afterwards stay within their lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ArmyFuzzDefinitions.h"
#include "model/KVUtilsEquip.h"
#include "model/KV_GameProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    armyfuzz::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    DataPool& pool = Singleton<DataPool>::instance();
    if (!pool.gameProgress) pool.loadGameProgress();
    pool.armyRequested = {};
    pool.setArmyRequested(1);
    // Only the collection and army 1's stock change below; they start new for every input.
    KV_GameProgress& progress = *pool.gameProgress;
    progress.collection = engine::adopt(new MetaCollection());
    progress.getArmy(1)->creatureInventory.clear();
    progress.getArmy(1)->otherInventory.clear();
    MetaCollection& collection = *progress.collection;
    collection.Decode(text);
    if (collection.items.size() != ModelEquipementEnum::ALL.size()) __builtin_trap();
    if (collection.itemCount != static_cast<int>(collection.items.size())) __builtin_trap();

    MetaCollection back;
    back.Decode(collection.Encode());
    if (back.Encode() != collection.Encode()) __builtin_trap();

    progress.CreateArmyInventory(1);
    const KV_MetaArmy& army = *progress.getArmy(1);
    if (army.creatureInventory.size() + army.otherInventory.size() > collection.items.size())
        __builtin_trap();
    const int amount = size > 0 ? static_cast<int8_t>(data[0]) : 1;
    for (int id : {1001, 2001, 5001, 7777}) KVUtils::EquipNewlyIncreased(amount, id);
    if (army.creatureInventory.size() + army.otherInventory.size() > collection.items.size())
        __builtin_trap();
    return 0;
}
