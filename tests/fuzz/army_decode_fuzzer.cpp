// Any army text decodes without a crash or an out-of-bounds access, into an army whose squads keep
// their eighteen cells, and every editor operation then works on what was decoded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ArmyFuzzDefinitions.h"
#include "model/KV_MetaArmy.h"

// Gives a new army one creature piece and one other piece as stock, decodes the input into it,
// then copies it, round-trips its text and takes it apart unit by unit. A broken check ends in a
// trap, which the fuzzer reports as a crash. prepare() has to come first, since the ids 1001 and
// 2001 come from the definitions it builds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    armyfuzz::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(1));
    army->creatureInventory.push_back(
        engine::adopt(new MetaEquipement(4, ModelEquipementEnum::GetFromId(1001))));
    army->otherInventory.push_back(
        engine::adopt(new MetaEquipement(7, ModelEquipementEnum::GetFromId(2001))));
    army->Decode(text);

    if (army->GetNumUnitInArmy() > KV_MetaArmy::SQUAD_COUNT * KV_MetaSquad::CELL_COUNT) __builtin_trap();
    for (const auto& squad : army->squads)
        for (const auto& cell : squad->cells)
            if (!cell || !cell->loadout) __builtin_trap();

    KV_MetaArmy copy(-1);
    copy.Copy(*army);
    KV_MetaArmy again(2);
    again.Decode(army->Encode());
    for (const auto& unit : army->unitInventory) {
        army->RemoveUnitItems(unit.get());
        army->ReturnUnitItems(unit.get());
    }
    // Squads are numbered from 1, so the loop includes SQUAD_COUNT itself.
    for (int n = 1; n <= KV_MetaArmy::SQUAD_COUNT; ++n) army->GetSquad(n)->SwitchSpeed();
    while (!army->unitInventory.empty()) {
        // This reference keeps the unit alive once the inventory drops its own. The loop ends only
        // because each pass takes a unit out of the list.
        engine::RefPtr<KV_MetaUnit> unit = army->unitInventory.back();
        army->ReturnUnitFromArmy(unit.get());
        army->RemoveUnitFromInventory(unit.get());
    }
    army->ResetArmy();
    if (army->GetNumUnitInArmy() != 0) __builtin_trap();
    return 0;
}
