/*
 * Carries out one actor's start effect, once per copy. Cast picks its branch by asking
 * OnStartEffectEnum whether this effect's id sits in one of three fixed slots, and otherwise
 * counts units to give the bearer life. The two timer branches record each unit's timed effects,
 * let the unit change them, then report the differences. The changes of one cast go into a single
 * EffectEvent, sent at the end. SetOwner must come before Cast, because a cast without an owner
 * still uses up the effect.
 */
#include "effects/OnStartEffect.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelStats.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectTargets.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/SpecialEffectManager.h"
#include "effects/TimedEffectEnum.h"

namespace {
constexpr int kSelfDestructExtension = 30;
constexpr int kLarvaTimeReduction = 5;

EffectTargets::List wholeField() {
    EffectTargets::List all;
    EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM1), all);
    EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM2), all);
    return all;
}

// The timed effects of a in the event: what their durations and countdowns were before the change.
struct TimedSnapshot {
    // A reference rather than a plain pointer, so the effect can still be compared if the change
    // drops it from the actor's list.
    engine::RefPtr<TimedEffect> effect;
    int duration, countdown;
};

std::vector<TimedSnapshot> snapshotOf(const KV_Actor* a) {
    std::vector<TimedSnapshot> out;
    if (a->effects)
        for (const auto& t : a->effects->timed) out.push_back({t, t->duration, t->countdown});
    return out;
}

void touchTimedChanges(KV_Actor* a, const std::vector<TimedSnapshot>& before, EffectEvent& event) {
    for (const auto& s : before) {
        // Told as signed differences, and only when there is one: a duration going from 40 to 70
        // is reported as 30.
        if (s.effect->duration != s.duration) event.Touch(a, "duration", s.effect->duration - s.duration);
        if (s.effect->countdown != s.countdown)
            event.Touch(a, "countdown", s.effect->countdown - s.countdown);
    }
}
}  // namespace

OnStartEffect::OnStartEffect(int id, int genreFilter, int value, int count)
    : id(id), value(value), count(count), genreFilter(genreFilter) {
    name = "OnStartEffect";
}

engine::RefPtr<OnStartEffect> OnStartEffect::copy() const {
    // The copy starts armed and without an owner, whatever the state of this object, so SetOwner
    // has to follow.
    return engine::adopt(new OnStartEffect(id, genreFilter, value, count));
}

void OnStartEffect::SetOwner(KV_Actor* actor) {
    owner = actor;
}

void OnStartEffect::Cast() {
    if (!armed) return;
    armed = false;
    if (!owner) return;
    // owner is a plain pointer; this reference keeps the actor alive until the event has been
    // sent.
    engine::RefPtr<KV_Actor> keep(owner);
    EffectEvent event(owner, *this, id);

    if (OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_UNDEAD_DARK, id)) {
        const ModelStats* dark = ModelStatsEnum::STATES[ModelStats::ATTACK_DARK];
        for (const auto& a : wholeField()) {
            const int genre = a->CreatureGenre();
            // A creature of the all-genres kind counts as undead too and gains the same single
            // point.
            if (genre == ModelEquipement::GENRE_CREATURE_ALL ||
                genre == ModelEquipement::GENRE_CREATURE_UNDEAD)
                EffectChanges::AddStat(a.get(), dark, 1, event);
        }
    } else if (OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_SELF_DESTRUCT_TIME, id)) {
        for (const auto& a : wholeField()) {
            const auto before = snapshotOf(a.get());
            a->AddSelfDestructTime(kSelfDestructExtension);
            touchTimedChanges(a.get(), before, event);
        }
    } else if (OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_LARVA_TIME, id)) {
        for (const auto& a : wholeField()) {
            const auto before = snapshotOf(a.get());
            a->ReduceLarvaTime(kLarvaTimeReduction);
            touchTimedChanges(a.get(), before, event);
        }
    } else if (count == COUNT_ALLIES || count == COUNT_ENEMIES) {
        // The enemies' count looks at the first side's army whoever the bearer is: a balance rule
        // of the game, not a slip.
        EffectTargets::List counted;
        EffectTargets::AppendArmy(
            count == COUNT_ALLIES ? EffectTargets::OwnArmy(owner) : EffectTargets::Side(BattleGlobal::TEAM1),
            counted);
        long long n = 0;
        for (const auto& a : counted)
            if (EffectTargets::PassesGenre(a.get(), genreFilter)) ++n;
        // Multiplied as double so that a large count and value cannot overflow an integer; 4
        // counted units at value 3 give 12 life and 12 maximum life.
        const double gain = static_cast<double>(n) * value;
        EffectChanges::AddLife(owner, gain, event);
        EffectChanges::AddMaxLife(owner, gain, event);
    } else {
        return;
    }
    event.Send();
}
