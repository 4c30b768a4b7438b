#include "effects/OnAttackEffect.h"

#include "model/MetaStatsList.h"

OnAttackEffect::OnAttackEffect(int id, int waitTime, const std::string& effectId, engine::Vec2 ap,
                               ModelAttack* attack, const MetaStatsList* stats, const std::string& sfxId)
    : id(id),
      sfxId(sfxId),
      effectId(effectId),
      ap(ap),
      waitTime(waitTime),
      stats(OwnStats(stats)),
      attack(attack) {
    name = "OnAttackEffect";
}

engine::RefPtr<OnAttackEffect> OnAttackEffect::copy() const {
    return engine::adopt(new OnAttackEffect(id, waitTime, effectId, ap, attack.get(), stats.get(), sfxId));
}

void OnAttackEffect::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void OnAttackEffect::Cast() {}

void OnAttackEffect::UseEffect() {}
