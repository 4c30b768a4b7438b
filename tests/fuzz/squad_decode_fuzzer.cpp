// Any squad text decodes without a crash or an out-of-bounds access against an army holding unit
// types of every footprint; what it places can be removed again cell by cell.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ArmyFuzzDefinitions.h"
#include "model/KV_MetaArmy.h"
#include "model/MetaShadow.h"

namespace {
// Unit types 1 to 5: a soldier, a wagon 2 wide, a tower 3 high, an ogre 2 x 2, a 3 x 6 engine.
const char* kArmy =
    "1[A]0[A]Fuzz[A]5[A]"
    "1[U]Soldier[U]3[U]3[U]1[M]1001[PE]1[M]2001[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1[A]"
    "2[U]Wagon[U]1[U]1[U]1[M]1003[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1[PE]1[M]5001[A]"
    "3[U]Tower[U]1[U]1[U]1[M]1004[A]"
    "4[U]Ogre[U]1[U]1[U]1[M]1005[PE]0[M]-1[PE]1[M]3001[PE]1[M]4001[A]"
    "5[U]Engine[U]1[U]1[U]1[M]1006[A]";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    armyfuzz::prepare();
    engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(1));
    army->Decode(kArmy);
    if (army->unitInventory.size() != 5) __builtin_trap();
    KV_MetaSquad* squad = army->GetSquad(1);
    squad->Decode(std::string(reinterpret_cast<const char*>(data), size));

    for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) {
        const KV_MetaUnit* cell = squad->GetCell(i);
        if (!cell) __builtin_trap();
        if (cell->id == KV_MetaUnit::ID_COVERED) {
            const auto* shadow = dynamic_cast<const MetaShadow*>(cell);
            if (!shadow || shadow->anchorIndex < 0 || shadow->anchorIndex >= KV_MetaSquad::CELL_COUNT)
                __builtin_trap();
        }
    }
    KV_MetaSquad copy(9, nullptr, 0);
    copy.Copy(*squad);
    (void)squad->Encode();
    (void)squad->PreSwitchSpeed();
    squad->SwitchSpeed();
    for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) {
        const int id = squad->GetCell(i)->id;
        if (id < 1) continue;
        if (KV_MetaUnit* type = army->GetInventoryUnit(id))
            army->RemoveUnitFromArmy(KV_MetaSquad::GetPosInSquad(i), type, squad);
    }
    if (army->GetNumUnitInArmy() != 0) __builtin_trap();
    return 0;
}
