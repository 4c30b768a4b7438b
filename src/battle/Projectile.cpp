/*
 * Shows one shot as a sprite that flies from shooter to target, plays its impact and then leaves
 * the round. A successful create has already started the flight through Ready; landing leads to
 * __callbackArrowFlyFinished, and the impact or a short wait leads to __callbackAnimate, which has
 * the round manager drop the projectile. Without a display layer the same steps run straight
 * through, inside create. The call-backs carry counted references, so the projectile outlives the
 * actions that still need it.
 */
#include "battle/Projectile.h"

#include <cmath>

#include "app/KV_SfxFactory.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "definitions/ModelProjectileEffect.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FrameTime.h"
#include "engine/JumpTo.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

namespace {
constexpr int kProjectileZ = 999;
// Half a figure: the flight aims at the target's middle, the impact plays beside it.
constexpr float kHalfFigure = 29.63f;
// Definition heights are given for a screen 1080 high.
constexpr double kReferenceHeight = 1080.0;

bool none(const std::string& name) {
    return name.empty() || name == "-";
}

// The named sprite-frame animation stretched over seconds, or a plain wait when the animation is not
// loaded: the timing never depends on the pictures.
engine::FiniteTimeAction* showFor(const std::string& animation, float seconds) {
    if (engine::Animation* a = engine::AnimationCache::instance().animationByName(animation))
        return engine::Animate::create(a, seconds);
    return engine::DelayTime::create(seconds);
}
}  // namespace

Projectile* Projectile::create(KV_Actor* shooter, KV_Actor* target, ModelProjectileEffect* definition) {
    auto* p = new Projectile();
    // init can fail only on its first line, before anything else holds the projectile, so a plain
    // delete is enough.
    if (!p->init(shooter, target, definition)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

Projectile::~Projectile() = default;

bool Projectile::init(KV_Actor* from, KV_Actor* to, ModelProjectileEffect* def) {
    if (!from || !to || !def) return false;
    shooter = from;
    target = to;
    definition = def;
    const engine::Node* skeleton = from->VisibleSkeleton();
    startX = from->getPositionX();
    // A shooter whose skeleton is already back in the pool starts from its feet.
    startY = from->getPositionY() + (skeleton ? skeleton->getContentSize().height : 0.0f);
    flightAnim = def->effectAnimId;
    impactSound = def->attackSoundB;
    impactAnim = def->onHitAnimId;
    anchor = def->ap;
    const double screenHeight = engine::Director::instance().getWinSize().height;
    // On a screen 540 high, an offsetY of 200 becomes an arc of 100.
    arcHeight = def->offsetY * screenHeight / kReferenceHeight;
    startOffsetY = def->startOffsetY * screenHeight / kReferenceHeight;
    // Comes after all the fields are filled: Ready reads them, and without a layer it runs through
    // to the impact at once.
    Ready();
    if (!none(def->attackSoundA)) KV_SfxFactory::PlayRandomSnd(def->attackSoundA, def->attackSoundACount);
    return true;
}

void Projectile::Ready() {
    const BattleGlobal& global = BattleGlobal::instance();
    const bool team1 = shooter->team == BattleGlobal::TEAM1;
    const double width = engine::Director::instance().getWinSize().width;
    // The distance as a share of the screen width drives angles, arc and times. From x 200 to x
    // 700 on a width of 1000, d is 0.5: team 1's sprite turns from 75 to 135 degrees, the jump
    // takes 0.4 seconds and the animation 0.6, before Duration adjusts both.
    const double d = width > 0 ? std::fabs(target->getPositionX() - shooter->getPositionX()) / width : 0.0;
    engine::Node* layer = global.displayLayer.get();

    sprite = engine::Sprite::create();
    engine::RefPtr<Projectile> self(this);
    auto arrive = engine::CallFunc::create([self] { self->__callbackArrowFlyFinished(self->sprite.get()); });
    // Without a flight picture an empty sprite still goes on the layer, because it has to carry
    // the wait and the call-back.
    if (none(flightAnim)) {
        const float wait = global.Duration(0.4f);
        flightFrames = engine::framesFor(wait);
        if (!layer) return __callbackArrowFlyFinished(sprite.get());
        layer->addChild(sprite.get(), kProjectileZ);
        sprite->runAction(engine::Sequence::create({engine::DelayTime::create(wait), arrive}));
        return;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setScale(global.effectScale);
    sprite->setPosition(static_cast<float>(startX), static_cast<float>(startY + startOffsetY));
    startRotation = static_cast<float>(team1 ? 60 + 30 * d : -60 - 30 * d);
    sprite->setRotation(startRotation);
    const float endRotation = static_cast<float>(team1 ? 120 + 30 * d : -120 - 30 * d);
    const float animSeconds = global.Duration(static_cast<float>(0.4 * d + 0.4));
    const float jumpSeconds = global.Duration(static_cast<float>(0.8 * d));
    // Fixed at launch: a target that moves during the flight is not followed.
    const engine::Vec2 landing = {target->getPositionX(), target->getPositionY() + kHalfFigure};
    // The group ends with its longest part. Below d = 1 that is the animation (0.4d + 0.4 against
    // 0.8d), so the sprite reaches the landing point first and finishes its animation there.
    auto* flight = engine::Spawn::create(
        {showFor(flightAnim, animSeconds),
         engine::JumpTo::create(jumpSeconds, landing, static_cast<float>(d * arcHeight), 1),
         engine::RotateTo::create(jumpSeconds, endRotation)});
    // Counted before the layer check, so FlightFrames has its value even when nothing is shown.
    flightFrames = flight->frames();
    if (!layer) return __callbackArrowFlyFinished(sprite.get());
    layer->addChild(sprite.get(), kProjectileZ);
    sprite->runAction(engine::Sequence::create({flight, arrive}));
}

void Projectile::__callbackArrowFlyFinished(engine::Node* node) {
    landed = true;
    if (!none(impactSound)) KV_SfxFactory::PlayRandomSnd(impactSound, definition->attackSoundBCount);
    const BattleGlobal& global = BattleGlobal::instance();
    engine::Node* layer = global.displayLayer.get();
    // Removing the sprite below may end the action that holds the projectile; this reference keeps
    // it alive until the function returns.
    engine::RefPtr<Projectile> self(this);
    // A sprite that is not on the field cannot run the closing action, so the end is called
    // directly; otherwise the projectile would stay in the round's list.
    if (!layer || !sprite || !sprite->getParent()) return __callbackAnimate(node);
    if (none(impactAnim)) {
        sprite->runAction(engine::Sequence::create(
            {engine::DelayTime::create(global.Duration(0.2f)),
             engine::CallFunc::create([self] { self->__callbackAnimate(self->sprite.get()); })}));
        return;
    }
    sprite->removeFromParent();
    sprite = engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setScale(global.effectScale);
    const bool team1 = shooter->team == BattleGlobal::TEAM1;
    if (!team1) sprite->setScaleX(-global.effectScale);
    // Reads the target's present x, unlike the landing point. For a target at 700, team 1's impact
    // stands at 670.37 and team 2's at 729.63.
    sprite->setPosition(target->getPositionX() + (team1 ? -kHalfFigure : kHalfFigure),
                        shooter->getPositionY());
    layer->addChild(sprite.get(), kProjectileZ);
    sprite->runAction(engine::Sequence::create(
        {showFor(impactAnim, global.Duration(0.7f)),
         engine::CallFunc::create([self] { self->__callbackAnimate(self->sprite.get()); })}));
}

void Projectile::__callbackAnimate(engine::Node* node) {
    // Lets the end run once, and not at all after Stop.
    if (released) return;
    released = true;
    if (node) node->removeFromParent();
    engine::RefPtr<Projectile> self(this);
    if (RoundManager* r = BattleGlobal::instance().roundManager.get()) r->RemoveProjectile(this);
}

void Projectile::Stop() {
    // Set before the sprite goes, so a late __callbackAnimate returns at once. The round's list is
    // left to the caller.
    released = true;
    if (sprite) sprite->removeFromParent();
}
