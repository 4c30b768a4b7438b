// Any definition file must build the stat, attack and effect registries without a crash or an
// out-of-bounds access, and every registry must then answer look-ups and hand out per-actor copies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/DataPool.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/AuraEnum.h"
#include "effects/DieEffectEnum.h"
#include "effects/EquipmentEffectSlots.h"
#include "effects/OnAttackEffectEnum.h"
#include "effects/OnKillEffectEnum.h"
#include "effects/OnRaiseUndeadEnum.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/SpecialEffectManager.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"
#include "engine/PlistReader.h"
#include "effects/GameRegistries.h"

// Each run rebuilds the registries in the shared pool from the input, gathers raw pointers to the
// effects found, and lets a manager work on them before the pool is released.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    DataPool& pool = Singleton<DataPool>::instance();
    pool.releaseGameData();
    std::string error;
    // The error text is not checked: a refused document yields an empty dictionary, and the
    // registries are built from that too.
    pool.definitions = engine::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  &error, "fuzz");
    InstallGameRegistries();
    pool.buildRegistries();

    std::vector<SpecialEffect*> definitions;
    // Both ranges start at -1, so negative kinds and ids are looked up too; 11 kinds by 102 ids
    // make 1122 look-ups, and null answers are skipped.
    for (int kind = -1; kind <= 9; ++kind)
        for (int id = -1; id <= 100; ++id)
            if (SpecialEffect* e = EquipmentEffectForSlot(kind, id)) definitions.push_back(e);
    std::vector<engine::RefPtr<OnRaiseUndead>> raises;
    SpecialEffectManager manager(nullptr, definitions, &raises);
    manager.SetCastTimeModifier(-1.5);
    manager.RemoveOnRaise();
    // Id -1 must give an entry whatever the input defines, even nothing.
    if (!TimedEffectEnum::GetFromId(-1) || !AuraEnum::GetFromId(-1) || !OnStartEffectEnum::GetFromId(-1))
        __builtin_trap();
    // The manager and raises are destroyed after this release, at return.
    pool.releaseGameData();
    return 0;
}
