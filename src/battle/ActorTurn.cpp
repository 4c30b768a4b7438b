/*
 * Chooses one action for an actor's turn and starts its animation. Show tests the actor's states
 * in a fixed order, raising, larva, dying, reload cycle and melee, and the first that applies ends
 * the turn. Attacks start their animation first and select targets right after it in the same
 * call, since the callback given to the animation needs them only at its end. The reload cycle
 * keeps its place between turns in the actor's isCharged and reloadCountdown.
 */
#include "battle/ActorTurn.h"

#include <algorithm>

#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "battle/Summon.h"
#include "definitions/ModelAttack.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffect.h"
#include "effects/SpecialEffectManager.h"
#include "figures/UnitView.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {

constexpr int kAttackTween = 50;
constexpr int kDieTween = 50;
constexpr int kReloadTween = 60;
// The skeleton warrior's armour.
constexpr int kSkeletonWarriorArmour = 218;

bool noSound(const std::string& id) {
    return id.empty() || id == "-";
}

}  // namespace

// The special flag picks the callback, and only SpecialHitCallback is given the stats; HitTarget
// gets a null pointer.
void ActorTurn::PlayAttack(KV_Actor& actor, bool dash, const MetaStatsList* stats, bool special) {
    if (!actor.view) return;
    SEL_CallFuncND func = special ? callfuncND_selector(&KV_Actor::SpecialHitCallback)
                                  : callfuncND_selector(&KV_Actor::HitTarget);
    // The callback takes an untyped pointer, hence the cast. No reference is taken here, so the
    // stats must stay alive until the animation ends.
    void* data = special ? const_cast<MetaStatsList*>(stats) : nullptr;
    if (dash)
        actor.view->SetDashAttack(kAttackTween, &actor, func, data);
    else
        actor.view->SetAttack(kAttackTween, &actor, func, data);
}

void ActorTurn::Show(KV_Actor& actor, bool engaged) {
    // The flag is set by GoTo when an actor changes rows. It is cleared before sorting, so one row
    // change costs one sort of the field; outside an engaged squad it stays set.
    if (engaged && actor.rowChanged) {
        actor.rowChanged = false;
        actor.SortOnAllY();
    }
    if (!actor.view) return;
    const int genre = actor.CreatureGenre();
    const MetaPlayerEquipement* loadout = actor.Loadout();
    // The flag is cleared at once, so rising takes a single turn, and only now does the actor
    // become visible. An actor of another genre than the two tested here keeps the flag and goes
    // on with a normal turn.
    if (actor.skeletonRaise && genre == ModelEquipement::GENRE_CREATURE_UNDEAD) {
        actor.skeletonRaise = false;
        actor.setVisible(true);
        if (ModelEquipementEnum::IsInSlot(loadout->get_armorEquip()->definition.get(),
                                          kSkeletonWarriorArmour))
            actor.view->SetSkeletonWarriorRaise();
        else
            actor.view->SetSkeletonRaise();
        return;
    }
    // A demon does not get a rising animation of its own: an explosion at twice the usual effect
    // size marks its arrival and it stands idle.
    if (actor.skeletonRaise && genre == ModelEquipement::GENRE_CREATURE_DEMON) {
        actor.skeletonRaise = false;
        actor.setVisible(true);
        const BattleGlobal& global = BattleGlobal::instance();
        actor.playEffect({.animation = "ID_FX_DARKBALL_EXPLODE",
                          .position = actor.getPosition(),
                          .scale = 2 * global.effectScale});
        actor.view->SetIdle();
        return;
    }
    // A dying larva skips the death animation and calls AfterDead directly, the same method that
    // animation would call at its end.
    if (actor.isLarva) {
        if (actor.isDying)
            actor.AfterDead(nullptr, nullptr);
        else
            actor.view->SetLarva();
        return;
    }
    // Must stand before the reload and melee branches, or a dying figure with a target in range
    // would still attack.
    if (actor.isDying) {
        actor.view->SetDie(kDieTween, &actor, callfuncND_selector(&KV_Actor::AfterDead), nullptr);
        return;
    }
    if (actor.baseReloadTime > 0) {
        ReloadCycle(actor);
        return;
    }
    MeleeTurn(actor);
}

// Relies on Show having checked that there is a view. An actor still moving when it strikes plays
// the dash attack instead of the standing one.
void ActorTurn::MeleeTurn(KV_Actor& actor) {
    if (actor.targetInRange) {
        PlayAttack(actor, actor.isMoving, nullptr, false);
        actor.SelectTarget();
        if (actor.effects) actor.effects->CastOnAttack();
        actor.Cast();
        actor.PlayMeleeSound();
    } else if (actor.isMoving) {
        actor.view->SetMove();
    } else {
        actor.view->SetIdle();
    }
}

// One turn loads, the following ones charge, then the shot is free. With a reload time of 3, the
// countdown goes to 2 in the loading turn, then to 1 and 0 while charging, and the actor can fire
// in the fourth turn.
void ActorTurn::ReloadCycle(KV_Actor& actor) {
    if (!actor.isCharged) {
        if (actor.isMoving)
            actor.view->SetReloadWalk(kReloadTween, nullptr, nullptr, nullptr);
        else
            actor.view->SetReloadIdle(kReloadTween, nullptr, nullptr, nullptr);
        actor.isCharged = true;
        actor.reloadCountdown -= 1;
        return;
    }
    auto chargeUp = [&actor] {
        if (actor.isMoving)
            actor.view->SetChargeUpWalk();
        else
            actor.view->SetChargeUpIdle();
    };
    auto rearm = [&actor] {
        // With at least 2, a charging turn always lies between loading and firing: loading leaves
        // 1, charging leaves 0. With 1, the shot would follow directly on loading.
        actor.reloadCountdown = std::max(actor.reloadTime, 2);
        actor.isCharged = false;
    };
    if (actor.reloadCountdown >= 1) {
        const MetaPlayerEquipement* loadout = actor.Loadout();
        // A casting weapon strikes a target in range while its spell is still charging. The
        // countdown stands still in such a turn, so close fighting delays the spell.
        if (loadout && loadout->get_weaponEquip()->IsAttackCastWeapon() && actor.targetInRange) {
            PlayAttack(actor, false, nullptr, false);
            actor.SelectTarget();
            actor.PlayMeleeSound();
        } else {
            chargeUp();
            actor.reloadCountdown -= 1;
        }
        return;
    }
    if (actor.targetInRange) {
        // An actor that gets this far must have a projectile effect, which is read without a test.
        const int type = actor.projectileEffect->effectType;
        const MetaStatsList* stats = actor.projectileEffect->stats.get();
        if (type == ModelProjectileEffect::TYPE_MELEEAOESPELL ||
            type == ModelProjectileEffect::TYPE_MELEERANDOMATTACK) {
            PlayAttack(actor, false, stats, true);
            actor.SelectTarget();
            actor.Cast();
        } else if (type == ModelProjectileEffect::TYPE_RAISEUNDEAD) {
            PlayAttack(actor, false, stats, true);
            // The old target is dropped and the search for the actor's side may set a new one.
            // Only then is anyone struck, but the undead is summoned either way.
            actor.target = nullptr;
            if (actor.team == BattleGlobal::TEAM1)
                actor.CheckAttackRightSummon();
            else
                actor.CheckAttackLeftSummon();
            if (actor.target) {
                actor.SelectTarget();
                actor.Cast();
            }
            if (RoundManager* r = BattleGlobal::instance().roundManager.get())
                r->AddSummon(actor.team, 0, Summon::TYPE_UNDEAD, true);
            if (!noSound(actor.projectileEffect->attackSoundA))
                playSound(actor.projectileEffect->attackSoundA);
        } else if (stats) {
            // An effect with stats of its own deals those values; one without them takes the
            // ordinary hit below.
            PlayAttack(actor, false, stats, true);
            actor.SelectTarget();
            actor.Cast();
        } else {
            PlayAttack(actor, false, nullptr, false);
            actor.SelectTarget();
            actor.Cast();
        }
        rearm();
        return;
    }
    // Reached only with nobody in range: this type then spends its charge on the squad's blessing
    // alone and starts to reload. No targets are selected for the animation.
    if (actor.AttackType() == ModelAttack::TYPE_BUFFSQUAD_SINGLEATTACK) {
        actor.buffOwnSquadForSingleAttack();
        PlayAttack(actor, false, nullptr, false);
        rearm();
        return;
    }
    // Ready: it fires in the first turn with a actor.target in range.
    chargeUp();
}
