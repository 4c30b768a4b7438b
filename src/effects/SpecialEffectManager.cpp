/*
 * Turns shared effect definitions into one actor's own copies and runs them when the battle asks.
 * The constructor passes each definition to addCopyOf, which reads the kind name, copies the
 * object as that class, sets its owner where it has one and files it in the list for its moment.
 * The Cast functions for auras, start effects, turns, attacks and kills walk a copy of their list,
 * while death effects are taken off one by one. Casting-time and life modifiers are not cast:
 * their values are summed, bounded and written straight to the actor.
 */
#include "effects/SpecialEffectManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "battle/KV_Actor.h"
#include "definitions/ModelEquipement.h"
#include "model/KV_MetaActor.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

#include "effects/DieStats.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/ExplodeDie.h"
#include "effects/LifeEffect.h"
#include "effects/OnKillHeal.h"
#include "effects/OnKillRaiseUndead.h"
#include "effects/OnKillStats.h"
#include "effects/OnRaiseUndeadBuff.h"
#include "effects/OnRaiseUndeadRaiseAdd.h"
#include "effects/RaiseDead.h"
#include "effects/TimedDead.h"
#include "effects/TimedDmg.h"
#include "effects/TimedEffectEnum.h"
#include "effects/TimedMorphLarva.h"
#include "effects/TimedStatsBoost.h"

namespace {
// The copy of a definition known by its kind name to be of class T.
template <class T>
engine::RefPtr<T> copyAs(const SpecialEffect& definition) {
    // The cast is unchecked, so the caller must have compared the name first. T has to be the
    // exact class: copy is called on T itself, and a base class would yield a copy without the
    // derived part.
    return static_cast<const T&>(definition).copy();
}

// Casts on the elements present when the pass starts: an effect may change its own list while it
// acts (an expiring timed effect leaves it), and stays alive until its call has returned.
template <class T>
void castEach(const std::vector<engine::RefPtr<T>>& list) {
    const std::vector<engine::RefPtr<T>> present = list;
    for (const auto& e : present) e->Cast();
}
}  // namespace

SpecialEffectManager::SpecialEffectManager(KV_Actor* owner, const std::vector<SpecialEffect*>& definitions,
                                           std::vector<engine::RefPtr<OnRaiseUndead>>* battleRaiseList)
    : owner(owner), battleRaiseList_(battleRaiseList) {
    for (const SpecialEffect* d : definitions)
        if (d) addCopyOf(*d);
}

void SpecialEffectManager::addCopyOf(const SpecialEffect& d) {
    // Each kind name leads to at most one list, and a name not tested below adds nothing. The
    // names must match those set in the effects' constructors letter for letter.
    const std::string& kind = d.name;

    engine::RefPtr<TimedEffect> t;
    if (kind == "LifeEffect") {
        t = copyAs<LifeEffect>(d);
    } else if (kind == "TimedMorphLarva") {
        t = copyAs<TimedMorphLarva>(d);
    } else if (kind == "TimedDead") {
        t = copyAs<TimedDead>(d);
    } else if (kind == "TimedDmg") {
        t = copyAs<TimedDmg>(d);
    } else if (kind == "TimedStatsBoost") {
        t = copyAs<TimedStatsBoost>(d);
    }
    if (t) {
        t->SetOwner(owner);
        timed.push_back(t);
    }

    if (kind == "StatsModifier") {
        engine::RefPtr<StatsModifier> m = copyAs<StatsModifier>(d);
        // A modifier of another type is dropped. This is what happens to the placeholder of
        // StatsModifierEnum, whose type is -1, so an unknown modifier id has no effect on the
        // actor.
        if (m->type == StatsModifier::TYPE_CASTINGTIME)
            castTimeModifiers.push_back(m);
        else if (m->type == StatsModifier::TYPE_LIFE)
            lifeModifiers.push_back(m);
    }

    if (kind == "Aura") {
        engine::RefPtr<Aura> a = copyAs<Aura>(d);
        a->SetOwner(owner);
        auras.push_back(a);
    }

    engine::RefPtr<DieEffects> death;
    if (kind == "RaiseDead") death = copyAs<RaiseDead>(d);
    if (kind == "ExplodeDie") death = copyAs<ExplodeDie>(d);
    if (kind == "DieStats") death = copyAs<DieStats>(d);
    if (death) {
        death->SetOwner(owner);
        deathEffects.push_back(death);
    }

    if (kind == "OnAttackEffect") {
        engine::RefPtr<OnAttackEffect> a = copyAs<OnAttackEffect>(d);
        a->SetOwner(owner);
        attackTriggers.push_back(a);
    }

    engine::RefPtr<OnKillEffect> kill;
    if (kind == "OnKillRaiseUndead") {
        kill = copyAs<OnKillRaiseUndead>(d);
    } else if (kind == "OnKillHeal") {
        kill = copyAs<OnKillHeal>(d);
    } else if (kind == "OnKillStats") {
        kill = copyAs<OnKillStats>(d);
    }
    if (kill) {
        kill->SetOwner(owner);
        killTriggers.push_back(kill);
    }

    if (kind == "OnStartEffect") {
        engine::RefPtr<OnStartEffect> s = copyAs<OnStartEffect>(d);
        s->SetOwner(owner);
        startEffects.push_back(s);
    } else if (kind == "OnStartEffectMythic") {
        engine::RefPtr<OnStartEffectMythic> s = copyAs<OnStartEffectMythic>(d);
        s->SetOwner(owner);
        mythicStartEffects.push_back(s);
    }

    engine::RefPtr<OnRaiseUndead> raise;
    if (kind == "OnRaiseUndeadBuff") {
        raise = copyAs<OnRaiseUndeadBuff>(d);
    } else if (kind == "OnRaiseUndeadRaiseAdd") {
        raise = copyAs<OnRaiseUndeadRaiseAdd>(d);
    }
    // Without a battle to register with, a raise-undead trigger has nothing to fire on.
    if (raise && battleRaiseList_) {
        // The owner set here is also the key by which RemoveOnRaise later finds this actor's
        // triggers in the shared list.
        raise->SetOwner(owner);
        battleRaiseList_->push_back(raise);
    }
}

void SpecialEffectManager::CastAura() {
    castEach(auras);
}

void SpecialEffectManager::CastStartUp() {
    // Plain start effects act before the mythic ones, so the mythic boost comes on top of their
    // changes. Both kinds disarm themselves when cast, so a second call changes nothing.
    castEach(startEffects);
    castEach(mythicStartEffects);
}

void SpecialEffectManager::CastTimed() {
    castEach(timed);
}

void SpecialEffectManager::CastOnAttack() {
    castEach(attackTriggers);
}

void SpecialEffectManager::CastOnKill() {
    castEach(killTriggers);
}

void SpecialEffectManager::CastDieEffect() {
    // Each effect leaves the list before it acts, so an effect whose firing leads back here (a death
    // that causes another) neither fires twice nor is skipped.
    while (!deathEffects.empty()) {
        // This reference keeps the effect alive through its Cast, as the list has already let go
        // of it.
        engine::RefPtr<DieEffects> first = deathEffects.front();
        deathEffects.erase(deathEffects.begin());
        first->Cast();
    }
}

void SpecialEffectManager::RemoveAura() {
    const std::vector<engine::RefPtr<Aura>> present = auras;
    for (const auto& a : present) a->RemoveAura();
}

void SpecialEffectManager::RemoveOnRaise() {
    if (!battleRaiseList_) return;
    auto& list = *battleRaiseList_;
    // Runs from the back because erasing shifts the later entries down: removing entry 2 moves
    // entry 3 into its place, which has already been checked. The test before the decrement also
    // ends the loop at once for an empty list.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i]->owner == owner) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void SpecialEffectManager::SetCastTimeModifier(double delta) {
    for (const auto& t : timed) {
        if (!TimedEffectEnum::IsCastingTimedEffect(t->id)) continue;
        // Fractions are cut toward zero, so a cooldown of 10 with a delta of -1.5 becomes 8.
        t->cooldown = static_cast<int>(t->cooldown + delta);
        t->countdown = static_cast<int>(t->countdown + delta);
        // Shortening leaves at least 2 turns to wait: a countdown of 3 with a delta of -2 would be
        // 1 and is set to 2. Lengthening keeps the wait within one full cooldown: countdown 12 and
        // cooldown 10 with a delta of 3 become 15 and 13, and the countdown is cut to 13.
        if (delta <= 0) {
            if (t->countdown <= 2) t->countdown = 2;
        } else if (t->countdown >= t->cooldown) {
            t->countdown = t->cooldown;
        }
    }
}

void SpecialEffectManager::CastModifier(KV_Actor* actor) {
    if (!actor) return;
    const KV_MetaActor* meta = actor->metaActor.get();
    // An actor without meta data counts as having no caster weapon and gets only its life
    // modifiers.
    const MetaEquipement* weapon = meta ? meta->unit->loadout->get_weaponEquip() : nullptr;
    if (weapon && weapon->definition->caster) CastChargeUp(actor);
    CastLifeChange(actor);
}

void SpecialEffectManager::CastChargeUp(KV_Actor* actor) {
    if (!actor) return;
    // Summed in a wide type so that several large modifiers cannot overflow before the result is
    // brought back to int.
    long long r = actor->reloadTime;
    int bound = -1;
    long long sum = 0;
    for (const auto& m : castTimeModifiers) {
        // Here -1 stands for no limit yet, and among real limits the lowest one holds. With a
        // reload time of 10 and modifiers of -4 (limit 5) and -3 (limit 4), the sum gives 3 and
        // the bound of 4 raises it to 4.
        bound = bound == -1 ? m->limit : std::min(bound, m->limit);
        r += m->value;
        sum += m->value;
    }
    if (r < bound) r = bound;
    const int reload = EffectChanges::Saturate(r);
    // Told as one firing of the actor's casting-time modifiers, under the first one's id.
    std::optional<EffectEvent> event;
    // Without modifiers there is no effect to name as the source, so no event is made, yet the
    // reload fields below are still set.
    if (!castTimeModifiers.empty())
        event.emplace(actor, *castTimeModifiers.front(), castTimeModifiers.front()->id);
    // The difference must be taken before the next assignment overwrites the old reload time.
    if (event && reload != actor->reloadTime)
        event->Touch(actor, "reloadTime", static_cast<double>(reload) - actor->reloadTime);
    actor->reloadTime = actor->reloadCountdown = actor->baseReloadTime = reload;
    for (const auto& t : timed) {
        if (!TimedEffectEnum::IsCastingTimedEffect(t->id)) continue;
        const int before = t->cooldown;
        // The casting timed effects move by the full sum, not by the bounded reload change, and
        // have their own floor of 2. In the example above the sum is -7, so a cooldown of 12
        // becomes 5 and one of 8 becomes 2.
        t->cooldown = EffectChanges::Saturate(t->cooldown + sum);
        t->countdown = EffectChanges::Saturate(t->countdown + sum);
        if (t->cooldown <= 2) t->cooldown = 2;
        if (t->countdown <= 2) t->countdown = 2;
        if (event && t->cooldown != before)
            event->Touch(actor, "cooldown", static_cast<double>(t->cooldown) - before);
    }
    if (event) event->Send();
}

void SpecialEffectManager::CastLifeChange(KV_Actor* actor) {
    if (!actor) return;
    // Starts from maximum life without its fraction. As the result is written to both fields at
    // the end, even an actor without modifiers leaves with whole, full life.
    double t = std::trunc(actor->maxLife);
    int bound = -1;
    for (const auto& m : lifeModifiers) {
        // The highest limit holds here, unlike for the reload time. From 100 life, modifiers of
        // -30 (limit 80) and -10 (limit 50) give 60, which the bound raises to 80.
        bound = bound == -1 ? m->limit : std::max(bound, m->limit);
        t += m->value;
    }
    if (t < bound) t = bound;
    if (!lifeModifiers.empty()) {
        // Told as one firing of the actor's life modifiers, under the first one's id.
        EffectEvent event(actor, *lifeModifiers.front(), lifeModifiers.front()->id);
        // Both differences are measured against the old values, so they must precede the
        // assignment below. With life 60 of 100 and a modifier of 20, maximum life is told as 20
        // and life as 60.
        if (t != actor->maxLife) event.Touch(actor, "maxLife", t - actor->maxLife);
        if (t != actor->life) event.Touch(actor, "life", t - actor->life);
        event.Send();
    }
    actor->life = actor->maxLife = t;
}
