/*
 * Puts short-lived sprites and labels on the battle's display layer, and defers work to that
 * layer's next update. A picture is added to its parent, runs a timed action and then removes
 * itself, so callers keep no handle to it. Durations go through BattleGlobal, which keeps them in
 * step with the battle's speed. Deferred work is tied to the round manager current when it was
 * requested.
 */
#include "effects/EffectPlayer.h"

#include <string>

#include "app/KV_SfxFactory.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

// An effect sprite or text leaves the field when it has shown.
void takeAway(engine::Node& node) {
    node.removeFromParent();
}

}  // namespace

engine::Node* EffectPlayer::LayerOf(const KV_Actor* owner) {
    // The owner's own layer comes first; a null owner or one without a layer falls back to the
    // current battle's, which may itself be null.
    if (owner && owner->displayLayer) return owner->displayLayer;
    return BattleGlobal::instance().displayLayer.get();
}

void EffectPlayer::Play(const std::string& animation, engine::Node* parent, engine::Vec2 position,
                        engine::Vec2 anchor, float scale, int zOrder, float seconds, bool mirror) {
    if (!parent || animation.empty() || animation == "-") return;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setScale(scale);
    // Only the horizontal scale turns negative: with scale 2 the sprite ends at -2 across and 2
    // up.
    if (mirror) sprite->setScaleX(-scale);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    const float d = BattleGlobal::instance().Duration(seconds);
    engine::FiniteTimeAction* show = nullptr;
    // A name the cache lacks still gets an action of the same length, so the empty sprite is
    // removed on time too.
    if (engine::Animation* a = engine::AnimationCache::instance().animationByName(animation))
        show = engine::Animate::create(a, d);
    else
        show = engine::DelayTime::create(d);
    sprite->runAction(
        engine::Sequence::create({show, engine::CallFunc::createOn<engine::Node, takeAway>(sprite)}));
}

void EffectPlayer::FloatText(const KV_Actor* owner, const std::string& text) {
    engine::Node* layer = LayerOf(owner);
    // LayerOf accepts a null owner, but the label needs the owner's position.
    if (!owner || !layer) return;
    engine::Label* label = engine::Label::create(text, "微软雅黑", LABEL_FONT_SIZE);
    const engine::Vec2 at = owner->getPosition();
    label->setPosition({at.x, at.y + LABEL_RISE});
    layer->addChild(label, Z_EFFECT);
    const float d = BattleGlobal::instance().Duration(1.0f);
    label->runAction(engine::Sequence::create({engine::MoveBy::create(d, {0, LABEL_RISE}),
                                               engine::CallFunc::createOn<engine::Node, takeAway>(label)}));
}

void EffectPlayer::Sound(const std::string& sfxId) {
    if (sfxId.empty() || sfxId == "-") return;
    KV_SfxFactory::PlayRandomSnd(sfxId, 0);
}

void EffectPlayer::NextUpdate(KV_Actor* owner, std::function<void()> call) {
    engine::Node* layer = LayerOf(owner);
    if (!layer) {
        call();
        return;
    }
    // Each request has its own key: several effects may hand work on in the same frame.
    static unsigned long serial = 0;
    // Holding the old round manager keeps its address from being reused, so the pointer comparison
    // below cannot mistake a new battle for this one.
    engine::RefPtr<RoundManager> battle = BattleGlobal::instance().roundManager;
    // Keeps the actor alive until the callback is gone, since call may use it through a plain
    // pointer.
    engine::RefPtr<KV_Actor> keepOwner(owner);
    layer->scheduleOnce(
        [battle, keepOwner, call = std::move(call)](float) {
            if (BattleGlobal::instance().roundManager != battle) return;
            call();
        },
        0, "effect.next." + std::to_string(++serial));
}
