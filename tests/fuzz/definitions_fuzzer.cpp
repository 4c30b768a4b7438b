// A definition file of any content: building every registry from it, then reaching every table slot
// and every equipment's loadout values, never crashes, never reads out of bounds and never loops.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/DataPool.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "engine/PlistReader.h"
#include "model/MetaStatsList.h"
#include "effects/GameRegistries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    DataPool& pool = Singleton<DataPool>::instance();
    pool.releaseGameData();
    pool.definitions =
        engine::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, "fuzz");
    InstallGameRegistries();
    pool.buildRegistries();
    long n = 0;
    for (int slot = -1; slot <= 500; ++slot) {
        if (const ModelEquipement* e = ModelEquipementEnum::EQUIPMENT[slot]) {
            n += e->get_reloadTime() + e->stats->valueOfId(slot % 22) + e->IsRange() + e->isArtillery();
            if (!e->projectile) __builtin_trap();  // never null once loaded
            n += e->projectile->IsInfiniteRange();
        }
    }
    for (int slot = -1; slot <= 32; ++slot)
        if (const ModelAnim* a = ModelAnimEnum::MODELANI[slot]) n += static_cast<long>(a->GetAnimOnID(slot).size());
    if (!ModelEquipementEnum::GetFromId(static_cast<int>(size))) __builtin_trap();
    return n == -7 ? 1 : 0;
}
