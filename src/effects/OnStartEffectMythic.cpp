#include "effects/OnStartEffectMythic.h"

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

void OnStartEffectMythic::Cast() {}
