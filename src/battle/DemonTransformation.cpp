/*
 * Swaps an actor's loadout for a fixed set of five pieces and then derives its battle values from
 * that loadout again. Transform fills in the pieces and raises pendingMoves. Rebuild follows at
 * once when there is no display layer, otherwise from a callback at the end of the effect sprite's
 * sequence. Between the two the actor carries the new pieces but still has its old life, range,
 * reload and effects.
 */
#include "battle/DemonTransformation.h"

#include <algorithm>

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "battle/SummonManager.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffect.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "effects/SpecialEffectManager.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "figures/UnitView.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {

// The demon warrior's five pieces, by their table positions.
constexpr int kDemonPieces[5] = {23, 88, 148, 190, 244};

}  // namespace

void DemonTransformation::Transform(KV_Actor& actor) {
    MetaPlayerEquipement* loadout = actor.Loadout();
    if (!loadout || actor.isRemoved) return;
    // adopt takes over the creation reference, and the temporary RefPtr gives it up at the end of
    // each setter statement below.
    auto piece = [](int position) {
        return engine::adopt(new MetaEquipement(0, ModelEquipementEnum::EQUIPMENT[position]));
    };
    loadout->set_creatureEquip(piece(kDemonPieces[0]).get());
    loadout->set_weaponEquip(piece(kDemonPieces[1]).get());
    loadout->set_shieldEquip(piece(kDemonPieces[2]).get());
    loadout->set_armorEquip(piece(kDemonPieces[3]).get());
    loadout->set_specialEquip(piece(kDemonPieces[4]).get());

    // KV_Actor::syncAndUpdate adds pendingMoves to its result, so the actor counts as busy until
    // Rebuild clears it.
    actor.pendingMoves += 1;
    const BattleGlobal& global = BattleGlobal::instance();
    if (!actor.displayLayer) {
        Rebuild(actor);
        return;
    }
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(2 * global.effectScale);
    sprite->setPosition(actor.getPosition());
    actor.displayLayer->addChild(sprite, KV_Actor::TOP_EFFECT_Z);
    const float d = global.Duration(1.0f);
    engine::FiniteTimeAction* show = nullptr;
    // The projectile effect is still the one from before the change, since Rebuild is what
    // refreshes it. Without its animation a delay of the same length keeps Rebuild at the same
    // moment.
    if (engine::Animation* a =
            engine::AnimationCache::instance().animationByName(actor.projectileEffect->effectAnimId))
        show = engine::Animate::create(a, d);
    else
        show = engine::DelayTime::create(d);
    // The callback holds both objects, so the actor outlives the wait and the sprite survives its
    // own removal from the parent.
    engine::RefPtr<KV_Actor> self(&actor);
    engine::RefPtr<engine::Sprite> keep(sprite);
    sprite->runAction(engine::Sequence::create({show, engine::CallFunc::create([self, keep] {
                                                    Rebuild(*self);
                                                    keep->removeFromParent();
                                                })}));
}

void DemonTransformation::Rebuild(KV_Actor& actor) {
    MetaPlayerEquipement* loadout = actor.Loadout();
    // A battle already released leaves the figure as it is.
    if (!loadout || actor.unlinked) return;
    RoundManager* r = BattleGlobal::instance().roundManager.get();
    // The old actor.effects go; their auras are not taken back, as the game has it.
    actor.effects = engine::adopt(
        new SpecialEffectManager(&actor, loadout->get_specialEffect(),
                                 r && r->summonManager ? &r->summonManager->raiseTriggers : nullptr));
    // Earlier wounds vanish: a figure with 3 life left whose new defence is 40 goes on with 40 of
    // 40.
    actor.maxLife = actor.life = loadout->get_Defense();
    actor.range = std::max(1, loadout->get_Range());
    actor.baseReloadTime = actor.reloadTime = actor.reloadCountdown = loadout->get_reloadTime();
    actor.isCharged = false;
    actor.projectileEffect = loadout->get_effect();
    if (!actor.projectileEffect) actor.projectileEffect = ModelProjectileEffectEnum::GetFromSlot(0);
    actor.pendingMoves = 0;
    if (actor.view && !actor.isRemoved) {
        // The skeleton's place is taken over before SetMetaUnit redresses the view.
        if (const engine::Node* skeleton = actor.VisibleSkeleton())
            actor.view->SetPosition(skeleton->getPosition());
        actor.view->SetMetaUnit(actor.Unit());
        actor.applyFigureScale();
        actor.view->SetIdle();
    }
}
