// Unit and loadout records come from the server: any text handed to their decoders must leave a
// usable unit (every slot holding a definition, an animation set chosen) and never crash, hang or
// read out of bounds. The registries are built once from a small built-in definition text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../support/DefinitionRecords.h"
#include "app/DataPool.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/GameRegistries.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"
#include "engine/PlistReader.h"
#include "model/GridPos.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaPlayerEquipement.h"

namespace {
using records::piece;
using records::section;
using records::text;

void buildRegistries() {
    std::string stats;
    for (int id = 1; id <= 20; ++id) stats += "<dict>" + text("id", std::to_string(id)) + "</dict>";
    std::string anims;
    for (int id : {0, 1, 9, 21, 26, 31})
        anims += "<dict>" + text("id", std::to_string(id)) + text("animIdle", "IDLE") + "</dict>";
    // Positions 1 to 4: a human, a bow, a horse and a ballista (position 4 picks set 21); two more
    // pieces carry a casting timed effect and a stat modifier.
    const std::string equipment =
        piece("1001#1#0#103#1#1#N#D#0#5#0#0#5#0#0#0#0#0#0#0#0#0#2#0#0#0#0#0#0#0#0#0#0#1#100#20#1001#0#3") +
        piece("2048#1#1#3#0#0#N#D#1#5#0#0#0#0#6#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#6#0#8#2048#3#0") +
        piece("5221#2#4#501#1#0#N#D#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#1#0#12#5221#0#0") +
        piece("1004#3#0#102#3#1#N#D#1#7#0#0#0#0#0#40#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#12#80#150#1004#4#0") +
        piece("2052#1#1#7#0#0#N#D#0#5#0#1", "8[KK]2[KK]7[KK]1") + piece("-1");
    const std::string body =
        section("modelStats", "modelStats", stats) +
        section("ModelProjectileEffect", "ModelProjectileEffects",
                "<dict>" + text("id", "1") + text("effectType", "0") + text("atkSlash", "-1") + "</dict>") +
        section("ModelAnimEnum", "ModelAnim", anims) +
        section("TimedEffect", "TimedEffect",
                "<dict>" + text("id", "2") + text("type", "DmgEffect") + text("CD", "4") + "</dict>") +
        section("StatsModifierEnum", "StatsModifierEnum",
                "<dict>" + text("id", "1") + text("smType", "0") + text("value", "-2") + "</dict>") +
        section("ModelEquipementEnum", "equipments", equipment);
    Singleton<DataPool>::instance().definitions = engine::PlistReader::parse(records::document(body));
    InstallGameRegistries();
    Singleton<DataPool>::instance().buildRegistries();
    if (ModelEquipementEnum::ALL.size() != 5) __builtin_trap();  // the built-in text must load
    // The registries keep their entries in static lists whose own destruction at exit may come
    // first; releasing them before that keeps the exit clean.
    std::atexit([] { Singleton<DataPool>::instance().releaseGameData(); });
}

void checkLoadout(const MetaPlayerEquipement& loadout) {
    for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot)
        if (!loadout.definitionAt(slot)) __builtin_trap();
    (void)loadout.get_largeur();
    (void)loadout.get_Value();
    (void)loadout.get_reloadTime();
    (void)loadout.get_attack();
    if (!loadout.get_effect()) __builtin_trap();
    (void)loadout.get_specialEffect();
    (void)loadout.get_CastTimeReduction();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool built = (buildRegistries(), true);
    (void)built;
    const std::string input(reinterpret_cast<const char*>(data), size);

    static const KV_MetaUnit::Inventory creatures = {
        engine::adopt(new MetaEquipement(3, ModelEquipementEnum::GetFromId(1001))),
        engine::adopt(new MetaEquipement(1, ModelEquipementEnum::GetFromId(1004)))};
    static const KV_MetaUnit::Inventory others = {
        engine::adopt(new MetaEquipement(9, ModelEquipementEnum::GetFromId(2048))),
        engine::adopt(new MetaEquipement(-1, ModelEquipementEnum::GetFromId(5221))), nullptr};

    auto unit = engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_EMPTY));
    unit->Decode(input, creatures, others);
    unit->ChooseAnimSet();
    if (!unit->animSet || !unit->speed) __builtin_trap();
    checkLoadout(*unit->loadout);

    // What a decoded unit writes must decode again.
    auto again = engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_EMPTY));
    again->Decode(unit->Encode(), creatures, others);
    checkLoadout(*again->loadout);

    KV_MetaActor actor;
    actor.unit->Copy(*unit);
    actor.SetCoveredCells(unit->loadout->get_largeur(), unit->loadout->get_hauteur());

    MetaPlayerEquipement loadout;
    loadout.Decode(input);
    checkLoadout(loadout);
    (void)loadout.Encode();

    GridPos pos;
    pos.Decode(input);
    return 0;
}
