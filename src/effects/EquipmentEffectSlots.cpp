/*
 * Picks one static id table by kind and indexes it with the id, so kind 3 with id 5 reads slot 5
 * of ON_ATTACK_EFFECT. The result is the registry's shared definition, not a copy for one actor.
 */
#include "effects/EquipmentEffectSlots.h"

#include "effects/AuraEnum.h"
#include "effects/DieEffectEnum.h"
#include "effects/OnAttackEffectEnum.h"
#include "effects/OnKillEffectEnum.h"
#include "effects/OnRaiseUndeadEnum.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"

// No registry is built here, unlike in GetFromId, so the tables must be loaded before the call.
SpecialEffect* EquipmentEffectForSlot(int kind, int id) {
    switch (kind) {
        case 1:
            return AuraEnum::AURA[id];
        case 2:
            return DieEffectEnum::DIE_EFFECTS[id];
        case 3:
            return OnAttackEffectEnum::ON_ATTACK_EFFECT[id];
        case 4:
            return OnKillEffectEnum::ON_KILL_EFFECT[id];
        case 5:
            return OnRaiseUndeadEnum::ON_RAISE_UNDEAD[id];
        case 6:
            return OnStartEffectEnum::ON_START_EFFECT[id];
        case 7:
            return StatsModifierEnum::STATS_MODI[id];
        case 8:
            return TimedEffectEnum::TIME_EFFECT[id];
        default:
            return nullptr;
    }
}
