/*
 * Turns a summon type into a newly equipped unit. CreateUnit looks the type up in a fixed table,
 * whose row gives the unit id and the equipment positions that piece turns into items for the
 * unit's loadout. The Summon object itself only carries a request's data; nothing here counts its
 * delay down.
 */
#include "battle/Summon.h"

#include "battle/BattleArmy.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {
// A new item (quantity 0) of the piece at that position of the equipment table; the empty item
// when the position is 0 or holds nothing.
engine::RefPtr<MetaEquipement> piece(int position) {
    return engine::adopt(new MetaEquipement(0, ModelEquipementEnum::EQUIPMENT[position]));
}

struct Kind {
    int type, unitId, creature, weapon, shield, armour, special;
};
// Values follow the field order of Kind: the demon row reads as creature 23, weapon 88, shield
// 148, armour 190 and special 244. A 0 leaves that place with the empty item.
constexpr Kind kKinds[] = {
    {Summon::TYPE_UNDEAD, Summon::ID_UNDEAD, 7, 30, 0, 0, 0},
    {Summon::TYPE_IMMORTAL_WARRIOR, Summon::ID_IMMORTAL_WARRIOR, 7, 30, 0, 218, 0},
    {Summon::TYPE_DEMON, Summon::ID_DEMON, 23, 88, 148, 190, 244},
};
}  // namespace

Summon::Summon(BattleArmy* army, int delay, int type, bool countingRaise)
    : countingRaise(countingRaise), army(army), type(type), delay(delay) {}

engine::RefPtr<KV_MetaUnit> Summon::CreateUnit(int type) {
    for (const Kind& k : kKinds) {
        if (k.type != type) continue;
        engine::RefPtr<KV_MetaUnit> unit = engine::adopt(new KV_MetaUnit(k.unitId));
        MetaPlayerEquipement& loadout = *unit->loadout;
        loadout.set_creatureEquip(piece(k.creature).get());
        loadout.set_weaponEquip(piece(k.weapon).get());
        loadout.set_shieldEquip(piece(k.shield).get());
        loadout.set_armorEquip(piece(k.armour).get());
        loadout.set_specialEquip(piece(k.special).get());
        unit->animSet = ModelAnimEnum::GetFromSlot(ANIM_SET);
        return unit;
    }
    return nullptr;
}
