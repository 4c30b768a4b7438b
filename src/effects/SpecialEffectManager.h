#pragma once
// One battle actor's special effects: fresh per-actor copies of the definitions its equipment
// carries, sorted into lists by the moment they act. The battle calls the entry operations when those
// moments come. Raise-undead triggers are not kept here but in the battle-wide list of the summons,
// because they fire whenever any undead of the owner's side is raised.
#include <vector>

#include "effects/Aura.h"
#include "effects/DieEffects.h"
#include "effects/OnAttackEffect.h"
#include "effects/OnKillEffect.h"
#include "effects/OnRaiseUndead.h"
#include "effects/OnStartEffect.h"
#include "effects/OnStartEffectMythic.h"
#include "effects/StatsModifier.h"
#include "effects/TimedEffect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class KV_Actor;

class SpecialEffectManager : public engine::Ref {
public:
    // definitions: the effects of the owner's equipment in slot order (empty entries are skipped).
    // battleRaiseList: the current battle's raise-undead triggers, which receive the owner's ones.
    SpecialEffectManager(KV_Actor* owner, const std::vector<SpecialEffect*>& definitions,
                         std::vector<engine::RefPtr<OnRaiseUndead>>* battleRaiseList);

    // When the owner is created, after its bonus stats were zeroed: the casting-time modifiers for
    // a caster's weapon, then the life modifiers.
    void CastModifier(KV_Actor* actor);
    void CastChargeUp(KV_Actor* actor);
    void CastLifeChange(KV_Actor* actor);
    // At the first turn of a battle: the auras, then the start effects and the mythic ones.
    void CastAura();
    void CastStartUp();
    // Once per turn: one tick for every timed effect present when the pass starts.
    void CastTimed();
    void CastOnAttack();
    void CastOnKill();
    // At death: each death effect fires once and leaves the list.
    void CastDieEffect();
    // When the owner's figure has finished dying: take back what the auras gave and unregister the
    // owner's raise-undead triggers.
    void RemoveAura();
    void RemoveOnRaise();
    // Auras shorten or lengthen the cooldown of the owner's casting timed effects.
    void SetCastTimeModifier(double delta);

    std::vector<engine::RefPtr<TimedEffect>> timed;
    std::vector<engine::RefPtr<Aura>> auras;
    std::vector<engine::RefPtr<StatsModifier>> castTimeModifiers;
    std::vector<engine::RefPtr<OnStartEffect>> startEffects;
    std::vector<engine::RefPtr<OnStartEffectMythic>> mythicStartEffects;
    std::vector<engine::RefPtr<OnAttackEffect>> attackTriggers;
    std::vector<engine::RefPtr<StatsModifier>> lifeModifiers;
    std::vector<engine::RefPtr<OnKillEffect>> killTriggers;
    std::vector<engine::RefPtr<DieEffects>> deathEffects;
    KV_Actor* owner;

private:
    void addCopyOf(const SpecialEffect& definition);

    std::vector<engine::RefPtr<OnRaiseUndead>>* battleRaiseList_;
};
