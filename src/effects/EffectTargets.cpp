/*
 * Answers which actors an effect reaches and what kind of fighter each one is. The Append methods
 * add to a list without clearing it, so a caller can join both sides in one list, and that list
 * holds references that keep its actors alive while the effect runs. The tests look at the weapon
 * and creature definitions in an actor's loadout and treat a missing link as a plain no.
 */
#include "effects/EffectTargets.h"

#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "definitions/ModelEquipement.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {
// Each link from actor to loadout to weapon to definition may be absent, and the first gap gives
// null.
const ModelEquipement* weaponOf(const KV_Actor* actor) {
    const MetaPlayerEquipement* loadout = actor ? actor->Loadout() : nullptr;
    const MetaEquipement* weapon = loadout ? loadout->get_weaponEquip() : nullptr;
    return weapon ? weapon->definition.get() : nullptr;
}

const ModelEquipement* creatureOf(const KV_Actor* actor) {
    const MetaPlayerEquipement* loadout = actor ? actor->Loadout() : nullptr;
    const MetaEquipement* creature = loadout ? loadout->get_creatureEquip() : nullptr;
    return creature ? creature->definition.get() : nullptr;
}
}  // namespace

BattleArmy* EffectTargets::Side(int team) {
    const RoundManager* r = BattleGlobal::instance().roundManager.get();
    if (!r) return nullptr;
    // Any value other than TEAM1 is taken as the second side.
    return team == BattleGlobal::TEAM1 ? r->team1Army.get() : r->team2Army.get();
}

BattleArmy* EffectTargets::OwnArmy(const KV_Actor* actor) {
    return actor ? actor->Army() : nullptr;
}

BattleArmy* EffectTargets::OtherArmy(const KV_Actor* actor) {
    BattleArmy* own = OwnArmy(actor);
    return own ? own->Enemy() : nullptr;
}

// With needUnit set, actors lacking a unit or a loadout are left out; otherwise every non-null
// actor is taken.
void EffectTargets::AppendArmy(const BattleArmy* army, List& out, bool needUnit) {
    if (!army) return;
    for (const auto& squad : army->squads)
        for (const auto& actor : squad->actors)
            if (actor && (!needUnit || HasUnit(actor.get()))) out.push_back(actor);
}

// The actor itself is included when its squad lists it.
void EffectTargets::AppendSquad(const KV_Actor* actor, List& out) {
    const BattleSquad* squad = actor ? actor->Squad() : nullptr;
    if (!squad) return;
    for (const auto& a : squad->actors)
        if (a) out.push_back(a);
}

// A filter of 0 lets everyone through. Otherwise a creature that counts as all genres passes along
// with exact matches, so it benefits from an effect meant for any single genre.
bool EffectTargets::PassesGenre(const KV_Actor* actor, int filter) {
    if (filter == 0) return true;
    const int genre = actor ? actor->CreatureGenre() : 0;
    return genre == filter || genre == ModelEquipement::GENRE_CREATURE_ALL;
}

// Stricter than PassesGenre: a creature of GENRE_CREATURE_ALL passes only if the filter is 0 or
// names that very genre.
bool EffectTargets::HasGenreExactly(const KV_Actor* actor, int filter) {
    return filter == 0 || (actor && actor->CreatureGenre() == filter);
}

bool EffectTargets::HasUnit(const KV_Actor* actor) {
    return actor && actor->Unit() && actor->Loadout();
}

bool EffectTargets::IsCaster(const KV_Actor* actor) {
    const ModelEquipement* weapon = weaponOf(actor);
    return weapon && weapon->caster;
}

// Either part is enough, so an artillery creature counts as a shooter even with no weapon. A
// caster is not ruled out here; a caller that wants the two apart must test IsCaster first, as
// Aura does.
bool EffectTargets::IsShooter(const KV_Actor* actor) {
    const ModelEquipement* weapon = weaponOf(actor);
    const ModelEquipement* creature = creatureOf(actor);
    return (weapon && weapon->IsRange()) || (creature && creature->isArtillery());
}

// Decided by the creature alone; an actor with no creature is not elemental.
bool EffectTargets::IsElemental(const KV_Actor* actor) {
    const ModelEquipement* creature = creatureOf(actor);
    return creature && creature->isElemental();
}
