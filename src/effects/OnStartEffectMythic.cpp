/*
 * Counts the mythic creatures in the bearer's army and turns the count into one boost for the
 * bearer. The owner must be set before Cast, which works once per copy. When the count is zero
 * nothing is granted, not even the life, and no event is sent.
 */
#include "effects/OnStartEffectMythic.h"

#include "battle/KV_Actor.h"
#include "definitions/ModelEquipement.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectTargets.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

OnStartEffectMythic::OnStartEffectMythic(int id, ModelStats* stat, int value, int defBoost)
    : id(id), value(value), defBoost(defBoost), stat(stat) {
    name = "OnStartEffectMythic";
}

engine::RefPtr<OnStartEffectMythic> OnStartEffectMythic::copy() const {
    return engine::adopt(new OnStartEffectMythic(id, stat.get(), value, defBoost));
}

void OnStartEffectMythic::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void OnStartEffectMythic::Cast() {
    if (!armed) return;
    armed = false;
    // Without a known stat to raise the effect does nothing.
    if (!owner || !stat) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List army;
    EffectTargets::AppendArmy(EffectTargets::OwnArmy(owner), army);
    long long n = 0;
    for (const auto& a : army) {
        const MetaPlayerEquipement* loadout = a->Loadout();
        const MetaEquipement* creature = loadout ? loadout->get_creatureEquip() : nullptr;
        if (creature && creature->definition->IsMythic()) ++n;
    }
    if (n == 0) return;
    EffectEvent event(owner, *this, id);
    // The stat grows with the count but the life does not: 3 creatures at value 5 and defBoost 20
    // give 15 stat points and 20 life.
    EffectChanges::AddStat(owner, stat.get(), n * value, event);
    EffectChanges::AddLife(owner, defBoost, event);
    event.Send();
}
