/*
 * Turns the type of an attack into entries of the actor's target list or, for buffs and
 * transformations, into an immediate change of life, stats or form. Select first gathers what the
 * cases share: cell, direction, both armies and a test for occupied cells. For area attacks
 * TargetAreas works out the cells and the actor looks up who stands on them, while attacks on
 * whole armies walk through the squads. A type without a case of its own falls back to the target
 * already stored in the actor. Without a grid or a cell nothing is selected.
 */
#include "battle/ActorTargets.h"

#include <algorithm>
#include <vector>

#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/Grid.h"
#include "battle/GridCase.h"
#include "battle/KV_Actor.h"
#include "battle/PresentWalk.h"
#include "battle/RoundManager.h"
#include "battle/TargetAreas.h"
#include "definitions/ModelAttack.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffect.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "model/MetaStatsList.h"

namespace {

// The buff squad rule names two projectiles and two weapons by their table positions.
constexpr int kLifeBuffProjectile = 39, kDarkBuffProjectile = 19;
constexpr int kAngelicWeapon = 86, kDemonicWeapon = 87;
// The dark attack stat of the buffs.
constexpr int kDarkAttackSlot = 9;

// The genres a buff or cast for the living passes over.
bool isUndeadLike(int genre) {
    return genre == ModelEquipement::GENRE_CREATURE_ALL || genre == ModelEquipement::GENRE_CREATURE_UNDEAD ||
           genre == ModelEquipement::GENRE_CREATURE_IMMORTAL ||
           genre == ModelEquipement::GENRE_CREATURE_DEMON;
}

// A missing army is passed over, so callers can hand in the enemy army untested even though it is
// null for an actor without an army.
template <class F>
void eachActorOf(BattleArmy* army, F f) {
    if (!army) return;
    walkPresent(army->squads,
                [&f](BattleSquad& squad) { walkPresent(squad.actors, [&f](KV_Actor& a) { f(&a); }); });
}

}  // namespace

// The splash cases read their sizes from the attack without a test, so an actor with such a type
// must have a loadout with an attack. Most cases only append to the target list; the two
// transformations empty it.
void ActorTargets::Select(KV_Actor& actor) {
    RoundManager* r = BattleGlobal::instance().roundManager.get();
    Grid* g = r ? r->grid.get() : nullptr;
    if (!g || !r || !actor.cell) return;
    const MetaPlayerEquipement* loadout = actor.Loadout();
    const ModelAttack* attack = loadout ? loadout->get_attack() : nullptr;
    const int type = actor.AttackType();
    const int forward = actor.team == BattleGlobal::TEAM1 ? 1 : -1;
    const TargetAreas::Cell here{actor.cell->pos.x, actor.cell->pos.y};
    // A position for which the grid has no cell counts as unoccupied, so the area shapes may ask
    // beyond the edge of the field.
    const TargetAreas::Occupied occupied = [g](TargetAreas::Cell c) {
        const GridCase* at = g->GetCaseFromPos(c.column, c.row);
        return at && at->occupant;
    };
    BattleArmy* own = actor.Army();
    BattleArmy* enemy = own ? own->Enemy() : nullptr;
    const float effectScale = BattleGlobal::instance().effectScale;

    switch (type) {
        case ModelAttack::TYPE_BUFFSQUAD: {
            BattleSquad* squad = actor.Squad();
            if (!squad) break;
            const bool lifeBuff = actor.projectileEffect ==
                                  ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[kLifeBuffProjectile];
            const bool darkBuff = actor.projectileEffect ==
                                  ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[kDarkBuffProjectile];
            // The loop runs over a copy that holds a reference to each member, so a change of the
            // squad's list on the way neither upsets the loop nor frees a member still to come.
            const std::vector<engine::RefPtr<KV_Actor>> members = squad->actors;
            for (const auto& m : members) {
                // Life and its maximum rise together, so a wound keeps its size: 40 of 50 becomes
                // 50 of 60.
                if (lifeBuff) {
                    m->life += 10;
                    m->maxLife += 10;
                }
                if (darkBuff) m->bonusStats->AddValue(15, ModelStatsEnum::STATES[kDarkAttackSlot]);
                actor.playEffect({.animation = actor.projectileEffect->effectAnimId,
                                  .position = m->getPosition(),
                                  .anchor = actor.projectileEffect->ap,
                                  .scale = effectScale});
            }
            break;
        }
        case ModelAttack::TYPE_BUFFSQUAD_SINGLEATTACK:
            // The blessing depends on the weapon and may do nothing; the single target is added in
            // either case.
            BuffOwnSquad(actor);
            actor.appendTarget(actor.target.get());
            break;
        case ModelAttack::TYPE_BUFF_ALL_NON_UNDEAD: {
            auto buff = [&](KV_Actor* a) {
                if (isUndeadLike(a->CreatureGenre())) return;
                a->life += 10;
                actor.playEffect(
                    {.animation = "ID_FX_ANGELIC_BUFF", .position = a->getPosition(), .scale = effectScale});
            };
            // Both armies are walked, so the living among the attacker's enemies gain life as
            // well.
            eachActorOf(r->team1Army.get(), buff);
            eachActorOf(r->team2Army.get(), buff);
            break;
        }
        case ModelAttack::TYPE_CAST_ALL_NON_UNDEAD: {
            auto add = [&](KV_Actor* a) {
                // Only the creature's genre decides here, not the team, so the attacker's own side
                // can be struck too.
                if (!isUndeadLike(a->CreatureGenre())) actor.appendTarget(a);
            };
            eachActorOf(r->team1Army.get(), add);
            eachActorOf(r->team2Army.get(), add);
            break;
        }
        case ModelAttack::TYPE_MELEESPLASHATTAQUE:
            actor.appendOccupants(TargetAreas::MeleeSplash(here, forward, attack->rowsAbove, attack->rows,
                                                           attack->columnsBehind, attack->columnsAhead));
            break;
        case ModelAttack::TYPE_SPLASHCANON:
            // The splash is placed by the target's column, so without a target on a cell nobody is
            // struck. The target's row is not handed on.
            if (actor.target && actor.target->cell)
                actor.appendOccupants(TargetAreas::CannonSplash(here, actor.target->cell->pos.x, forward,
                                                                attack->rows, attack->columnsAhead));
            break;
        case ModelAttack::TYPE_MELEEAOE:
            // Takes in everyone in the front squads of both teams, the attacker's own team
            // included; a team without a front squad is skipped.
            for (BattleSquad* front : {r->team1FirstSquad(), r->team2FirstSquad()})
                if (front)
                    for (const auto& a : front->actors) actor.appendTarget(a.get());
            break;
        case ModelAttack::TYPE_MELEE_RANDOM:
            if (own) actor.appendTarget(own->GetRandomUnit());
            break;
        case ModelAttack::TYPE_CASTFIRST3LINE: {
            if (!enemy) break;
            std::vector<int> fronts;
            // One front column for each enemy squad, in the order of the army's list, which runs
            // from front to back.
            for (const auto& squad : enemy->squads) fronts.push_back(squad->FrontColumn());
            actor.appendOccupants(TargetAreas::FirstThreeOfEachRow(fronts, forward, occupied));
            break;
        }
        case ModelAttack::TYPE_SQUADFRONTLINE:
            // The test for an empty list must come first, since front() may not be called on an
            // empty vector.
            if (enemy && !enemy->squads.empty())
                actor.appendOccupants(
                    TargetAreas::SquadFrontLine(enemy->squads.front()->FrontColumn(), forward, occupied));
            break;
        case ModelAttack::TYPE_ALLUNITS:
            eachActorOf(r->team1Army.get(), [&](KV_Actor* a) { actor.appendTarget(a); });
            eachActorOf(r->team2Army.get(), [&](KV_Actor* a) { actor.appendTarget(a); });
            break;
        case ModelAttack::TYPE_ALLENEMYUNITS:
            eachActorOf(enemy, [&](KV_Actor* a) { actor.appendTarget(a); });
            break;
        case ModelAttack::TYPE_FULLLINE:
            // Takes no test for occupied cells, unlike the next case, which needs one to find the
            // first figure in the line.
            actor.appendOccupants(TargetAreas::FullLine(here, forward));
            break;
        case ModelAttack::TYPE_FIRSTTARGET:
            actor.appendOccupants(TargetAreas::FirstInLine(here, forward, occupied));
            break;
        case ModelAttack::TYPE_MORPH:
            actor.playAttackSoundA();
            actor.transformDemonWarrior();
            // The transformation has already happened, and the attack animation may be running by
            // now. With an empty list it has nobody to strike when it ends.
            actor.targets.clear();
            break;
        case ModelAttack::TYPE_SQUADMORPH: {
            actor.playAttackSoundA();
            if (BattleSquad* squad = actor.Squad()) {
                // Copied for the same reason as in the squad buff: transforming a member may
                // change the squad's list during the loop.
                const std::vector<engine::RefPtr<KV_Actor>> members = squad->actors;
                for (const auto& m : members) m->transformDemonWarrior();
            }
            actor.targets.clear();
            break;
        }
        default:
            actor.appendTarget(actor.target.get());
            break;
    }
}

// Does nothing unless the weapon sits at one of the two known table positions. The loadout must
// contain a weapon, because its definition is read without a test.
void ActorTargets::BuffOwnSquad(KV_Actor& actor) {
    BattleSquad* squad = actor.Squad();
    const MetaPlayerEquipement* loadout = actor.Loadout();
    if (!squad || !loadout) return;
    const ModelEquipement* weapon = loadout->get_weaponEquip()->definition.get();
    const bool angelic = ModelEquipementEnum::IsInSlot(weapon, kAngelicWeapon);
    const bool demonic = ModelEquipementEnum::IsInSlot(weapon, kDemonicWeapon);
    if (!angelic && !demonic) return;
    const float effectScale = BattleGlobal::instance().effectScale;
    const std::vector<engine::RefPtr<KV_Actor>> members = squad->actors;
    for (const auto& m : members) {
        if (angelic) {
            // Heals up to the maximum and no further: 45 of 50 becomes 50, not 55. The squad buff
            // in Select raises the maximum instead.
            m->life = std::min(m->life + 10, m->maxLife);
            actor.playEffect(
                {.animation = "ID_FX_ANGELIC_BUFF", .position = m->getPosition(), .scale = effectScale});
        } else {
            // Goes into the bonus stats, with no upper limit applied here, unlike the life above.
            m->bonusStats->AddValue(10, ModelStatsEnum::STATES[kDarkAttackSlot]);
            actor.playEffect(
                {.animation = "ID_FX_DEMONIC_BUFF", .position = m->getPosition(), .scale = effectScale});
        }
    }
}
