/*
 * Chooses what an attack shows and plays from the effect type of the actor's projectile. Most
 * types call playEffect at once and then play attack sound A, while a shot goes to the round
 * manager. The melee splash has two stages: Cast stores the point and the caster-side sprite on
 * the actor, and when that animation ends CreateMeleeEffect leads to MeleeEffect, which reads
 * both. MeleeSound stands apart and works from the equipment of the attacker and the first target.
 */
#include "battle/ActorCasts.h"

#include "app/KV_SfxFactory.h"
#include "app/Sound.h"
#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "battle/BattleSquad.h"
#include "battle/Grid.h"
#include "battle/GridCase.h"
#include "battle/KV_Actor.h"
#include "battle/Projectile.h"
#include "battle/RoundManager.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelProjectileEffect.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {

// The empty text and "-" both mean there is nothing to play; Cast applies the same test to an
// animation id.
bool noSound(const std::string& id) {
    return id.empty() || id == "-";
}

// The melee effect plays once the hit's flash has shown.
void meleeEffect(KV_Actor& actor) {
    actor.CreateMeleeEffect(nullptr, nullptr);
}

}  // namespace

void ActorCasts::Cast(KV_Actor& actor) {
    RoundManager* r = BattleGlobal::instance().roundManager.get();
    // Entry 0 of the effect table counts as having no effect. It is recognised by pointer, not by
    // content.
    if (!r || !actor.projectileEffect ||
        actor.projectileEffect == ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0])
        return;
    const BattleGlobal& global = BattleGlobal::instance();
    const ModelProjectileEffect& p = *actor.projectileEffect;
    // Set for team 2 only. playEffect receives it as a flag, but the sprite built by hand below
    // has to apply it itself.
    const bool mirror = actor.team == BattleGlobal::TEAM2;
    switch (p.effectType) {
        case ModelProjectileEffect::TYPE_PROJECTILE:
        case ModelProjectileEffect::TYPE_IDLESPELL:
        case ModelProjectileEffect::TYPE_RAISEUNDEAD:
            if (actor.target) {
                Projectile* shot = Projectile::create(&actor, actor.target.get(), actor.projectileEffect);
                // A shot may already be done when create returns; only one still under way is
                // handed to the round manager.
                if (shot && !shot->IsDone()) r->AddProjectile(shot);
            }
            break;
        case ModelProjectileEffect::TYPE_MELEEAOESPELL: {
            const BattleSquad* f =
                actor.team == BattleGlobal::TEAM1 ? r->team2FirstSquad() : r->team1FirstSquad();
            if (!f || !r->grid) break;
            // The blast is placed from the enemy's first squad. If that squad stands in column 10,
            // team 1 plays it at column 10 and team 2 at column 8. Without a squad, grid or case
            // there is neither effect nor sound.
            const int column = actor.team == BattleGlobal::TEAM1 ? f->column : f->column - 2;
            const GridCase* c = r->grid->GetCaseFromPos(column, 0);
            if (!c) break;
            actor.playEffect({.animation = p.effectAnimId,
                              .position = Grid::gridCasePosition(c),
                              .anchor = p.ap,
                              .scale = global.effectScale,
                              .seconds = 1.5f,
                              .mirror = mirror});
            actor.playAttackSoundA();
            break;
        }
        case ModelProjectileEffect::TYPE_SQUADFRONTLINE:
        case ModelProjectileEffect::TYPE_FIRST3LINE:
            for (const auto& t : actor.targets) {
                // Drawn anew for each target, so the effects need not last equally long: a
                // fraction of 0.4 gives 0.5 + 0.5 * 0.4 = 0.7 seconds.
                const float seconds = 0.5f + 0.5f * static_cast<float>(BattleGlobal::RandomFraction());
                actor.playEffect({.animation = p.effectAnimId,
                                  .position = t->getPosition(),
                                  .anchor = p.ap,
                                  .scale = global.effectScale,
                                  .zOrder = KV_Actor::TOP_EFFECT_Z,
                                  .seconds = seconds,
                                  .mirror = mirror});
            }
            // Outside the loop, so the sound is played once however many targets there are.
            actor.playAttackSoundA();
            break;
        case ModelProjectileEffect::TYPE_MELEESPLASHATTACK: {
            // front() below needs at least one target.
            if (actor.targets.empty()) break;
            // The first target's x with the caster's own y: a target at (300, 80) and a caster at
            // y 120 give (300, 120). It is stored now because MeleeEffect uses it only after the
            // caster-side animation.
            actor.meleeEffectPoint = {actor.targets.front()->getPositionX(), actor.getPositionY()};
            // With no caster-side animation or no layer to hold it, the first stage is skipped and
            // the splash follows immediately.
            if (noSound(p.onHitAnimId) || !actor.displayLayer) {
                actor.CreateMeleeEffect(nullptr, nullptr);
            } else {
                engine::Sprite* sprite = engine::Sprite::create();
                sprite->setAnchorPoint(p.ap);
                sprite->setScale(global.effectScale);
                // Has to come after setScale, which sets both axes and would undo the flip.
                if (mirror) sprite->setScaleX(-global.effectScale);
                sprite->setPosition(actor.getPosition());
                actor.displayLayer->addChild(sprite, KV_Actor::EFFECT_Z);
                // Remembered so that MeleeEffect can remove the sprite when the second stage
                // begins.
                actor.casterSideEffect = sprite;
                const float d = global.Duration(0.8f);
                engine::FiniteTimeAction* show = nullptr;
                // If the animation is not in the cache, a delay of the same length takes its
                // place, so the second stage still comes after d.
                if (engine::Animation* a = engine::AnimationCache::instance().animationByName(p.onHitAnimId))
                    show = engine::Animate::create(a, d);
                else
                    show = engine::DelayTime::create(d);
                // The callback is last in the sequence, so the splash waits for show to finish,
                // while attack sound A below does not wait.
                sprite->runAction(engine::Sequence::create(
                    {show, engine::CallFunc::createOn<KV_Actor, meleeEffect>(&actor)}));
            }
            actor.playAttackSoundA();
            break;
        }
        case ModelProjectileEffect::TYPE_ALLUNITS: {
            // One effect covers all units, so its position is the origin of this panel and not a
            // place taken from an actor.
            engine::Node* panel = global.battleLayer ? global.battleLayer->GetFuckMeLayer() : nullptr;
            actor.playEffect({.animation = p.effectAnimId,
                              .position = {0, 0},
                              .anchor = p.ap,
                              .scale = global.effectScale,
                              .seconds = 1.5f,
                              .mirror = mirror,
                              .parent = panel});
            actor.playAttackSoundA();
            break;
        }
        case ModelProjectileEffect::TYPE_ALLENEMYUNITS: {
            BattleArmy* own = actor.Army();
            BattleArmy* enemy = own ? own->Enemy() : nullptr;
            // One effect per enemy squad, not per actor. Without an enemy army only the sound
            // remains.
            if (enemy)
                for (const auto& squad : enemy->squads)
                    actor.playEffect({.animation = p.effectAnimId,
                                      .position = squad->GetPos0(),
                                      .anchor = p.ap,
                                      .scale = global.effectScale,
                                      .seconds = 2.0f,
                                      .mirror = mirror});
            actor.playAttackSoundA();
            break;
        }
        // No seconds are given here, so the duration is the default of playEffect's parameter
        // type.
        case ModelProjectileEffect::TYPE_FULLLINE:
            actor.playEffect({.animation = p.effectAnimId,
                              .position = actor.getPosition(),
                              .anchor = p.ap,
                              .scale = global.effectScale,
                              .mirror = mirror});
            actor.playAttackSoundA();
            break;
        default:
            break;
    }
}

void ActorCasts::MeleeEffect(KV_Actor& actor) {
    // Done before the test below, so the caster-side sprite goes away even if the actor has since
    // been unlinked or lost its effect. Clearing the field keeps a later call from removing it
    // twice.
    if (actor.casterSideEffect) {
        actor.casterSideEffect->removeFromParent();
        actor.casterSideEffect = nullptr;
    }
    if (!actor.projectileEffect || actor.unlinked) return;
    const BattleGlobal& global = BattleGlobal::instance();
    actor.playEffect({.animation = actor.projectileEffect->effectAnimId,
                      .position = actor.meleeEffectPoint,
                      .anchor = actor.projectileEffect->ap,
                      .scale = global.effectScale,
                      .seconds = 0.8f,
                      .mirror = actor.team == BattleGlobal::TEAM2});
    // An id that means silence must not reach PlayRandomSnd, which would take a random draw for
    // any count of 1 or more.
    if (!noSound(actor.projectileEffect->attackSoundB))
        KV_SfxFactory::PlayRandomSnd(actor.projectileEffect->attackSoundB,
                                     actor.projectileEffect->attackSoundBCount);
}

// Builds a base id and a variant count from the attacker's weapon and the victim's shield, then
// lets PlayRandomSnd choose. If a target or loadout is missing it returns without a draw.
void ActorCasts::MeleeSound(KV_Actor& actor) {
    if (actor.targets.empty() || !actor.targets.front()) return;
    const KV_Actor* first = actor.targets.front().get();
    const MetaPlayerEquipement* mine = actor.Loadout();
    const MetaPlayerEquipement* theirs = first->Loadout();
    if (!mine || !theirs) return;
    // A definition id of -1 marks an empty slot: no shield here, bare hands for the weapon below.
    const bool shield = theirs->get_shieldEquip()->definition->id != -1;
    const ModelEquipement* weapon = mine->get_weaponEquip()->definition.get();
    const char* base = nullptr;
    int count = 0;
    if (weapon->id == -1) {
        base = shield ? "SFX_PUNCH_SHIELD" : "SFX_PUNCH";
        // Count 0 plays "SFX_PUNCH" as it stands; count 3 plays "SFX_PUNCH_SHIELD_1" to
        // "SFX_PUNCH_SHIELD_3". A count must therefore match the numbered files of its base id.
        count = shield ? 3 : 0;
    } else {
        switch (weapon->meleeSoundKind) {
            case ModelEquipement::MELEE_SOUND_IMPACT:
                base = shield ? "SFX_IMPACT_SHIELD" : "SFX_IMPACT";
                count = 5;
                break;
            case ModelEquipement::MELEE_SOUND_BLUNT:
                base = shield ? "SFX_BLUNT_SHIELD" : "SFX_BLUNT";
                // The counts differ with the shield, so base and count have to be changed
                // together.
                count = shield ? 2 : 5;
                break;
            case ModelEquipement::MELEE_SOUND_SPEAR:
                base = shield ? "SFX_SPEAR_ATK_SHIELD" : "SFX_SPEAR_ATK";
                count = shield ? 2 : 4;
                break;
            case ModelEquipement::MELEE_SOUND_DAGGER:
                // Daggers sound the same on shield and body, and have no numbered variants.
                base = "SFX_DAGGER";
                count = 0;
                break;
            default:
                // Other kinds stay silent and take no random draw.
                return;
        }
    }
    // base is set on every path that gets here, which matters because a string_view cannot be made
    // from a null pointer.
    KV_SfxFactory::PlayRandomSnd(base, count);
}
