/*
 * Casts an aura on the actors it covers and later takes it back from them. Both Cast and
 * RemoveAura have Targets work out the affected actors at that moment, then run the shared step on
 * each of them with sign 1 or -1, and report all changes in a single EffectEvent. SetOwner has to
 * come first, since without a bearer there is no place to measure the range from. The two armed
 * flags limit each direction to one run per aura object.
 */
#include "effects/Aura.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectTargets.h"
#include "model/MetaStatsList.h"

Aura::Aura(int id, int range, const MetaStatsList* stats, int lifeBonus, int rangeBonus,
           int casterReloadBonus, int rangedReloadBonus, int genreFilter)
    : stats(OwnStats(stats)),
      id(id),
      range(range),
      genreFilter(genreFilter),
      casterReloadBonus(casterReloadBonus),
      rangedReloadBonus(rangedReloadBonus),
      rangeBonus(rangeBonus),
      lifeBonus(lifeBonus) {
    name = "Aura";
}

// Goes through the constructor, so the new aura starts with no owner and both flags armed, even if
// this one has already been cast.
engine::RefPtr<Aura> Aura::copy() const {
    return engine::adopt(new Aura(id, range, stats.get(), lifeBonus, rangeBonus, casterReloadBonus,
                                  rangedReloadBonus, genreFilter));
}

void Aura::SetOwner(KV_Actor* actor) {
    owner = actor;
    ownerArmy = nullptr;
    ownerSquad = nullptr;
}

void Aura::Targets(std::vector<engine::RefPtr<KV_Actor>>& out) {
    if (!owner) return;
    // Where the bearer stands is read when the aura acts: when it is given its effects the bearer
    // has not yet joined its squad.
    ownerArmy = owner->Army();
    ownerSquad = owner->Squad();
    EffectTargets::List candidates;
    switch (range) {
        case RANGE_SELF:
            candidates.emplace_back(owner);
            break;
        case RANGE_SQUAD:
            EffectTargets::AppendSquad(owner, candidates);
            break;
        // Army-wide sets take only actors that have a unit and a loadout; the self and squad sets
        // above do not ask for that.
        case RANGE_ARMY:
            EffectTargets::AppendArmy(ownerArmy, candidates, true);
            break;
        case RANGE_ENNEMYARMY:
            EffectTargets::AppendArmy(EffectTargets::OtherArmy(owner), candidates, true);
            break;
        case RANGE_ALL:
        case RANGE_ALL_ELEMENTAL:
            EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM1), candidates, true);
            EffectTargets::AppendArmy(EffectTargets::Side(BattleGlobal::TEAM2), candidates, true);
            break;
        // A range outside the six sets, such as the -1 of the placeholder aura in AuraEnum, adds
        // nobody and leaves out as it was.
        default:
            return;
    }
    // The filter applies to the bearer too, so a RANGE_SELF aura with a genre the bearer lacks
    // reaches no one. RANGE_ALL_ELEMENTAL tests for elementals instead and ignores genreFilter.
    for (const auto& a : candidates) {
        const bool passes = range == RANGE_ALL_ELEMENTAL ? EffectTargets::IsElemental(a.get())
                                                         : EffectTargets::PassesGenre(a.get(), genreFilter);
        if (passes) out.push_back(a);
    }
}

// The sign turns the same bonuses into a gift or a withdrawal: with lifeBonus 30, sign 1 adds 30
// to both maximum life and life, and sign -1 subtracts 30 from both.
void Aura::step(KV_Actor* t, int sign, EffectEvent& event) {
    EffectChanges::AddStats(t, stats.get(), sign, event);
    EffectChanges::AddMaxLife(t, sign * static_cast<double>(lifeBonus), event);
    EffectChanges::AddLife(t, sign * static_cast<double>(lifeBonus), event);
    // The bonus is widened before it is multiplied, because -1 times the smallest int does not fit
    // in an int.
    EffectChanges::AddRange(t, sign * static_cast<long long>(rangeBonus), event);
    // Taking an aura back restores the reload time only: the countdown runs on as it is.
    if (EffectTargets::IsCaster(t)) {
        // The caster test comes first, so a target that is also a shooter gets casterReloadBonus
        // alone, never both bonuses.
        EffectChanges::AddReloadTime(t, sign * static_cast<long long>(casterReloadBonus), event);
        if (sign > 0) EffectChanges::AddReloadCountdown(t, casterReloadBonus, event);
        t->SetSpecialEffectCastTime(sign * static_cast<double>(casterReloadBonus));
    } else if (EffectTargets::IsShooter(t)) {
        EffectChanges::AddReloadTime(t, sign * static_cast<long long>(rangedReloadBonus), event);
        if (sign > 0) EffectChanges::AddReloadCountdown(t, rangedReloadBonus, event);
    }
}

// The flag is cleared before anything else happens, so a second call, or one that comes back in
// through CheckDie, changes nothing. A call without an owner uses up the cast as well.
void Aura::Cast() {
    if (!castArmed) return;
    castArmed = false;
    if (!owner) return;
    // CheckDie may lead to others letting go of the bearer, while the event holds only a plain
    // pointer to it; this reference keeps it alive until the event is sent.
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List targets;
    Targets(targets);
    EffectEvent event(owner, *this, id);
    for (const auto& t : targets) {
        step(t.get(), 1, event);
        // A negative life bonus can kill.
        t->CheckDie();
    }
    event.Send();
}

void Aura::RemoveAura() {
    if (!removalArmed) return;
    removalArmed = false;
    // The bearer's own aura leaves with the bearer; nothing to give back.
    if (!owner || range == RANGE_SELF) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List targets;
    Targets(targets);
    EffectEvent event(owner, *this, id);
    // Recorded with a delta of 0 before any target is handled, so the listener hears of the
    // withdrawal even when no survivor is left.
    event.Touch(owner, "withdrawn");
    // Only those still standing get back what the aura took or give back what it gave.
    EffectTargets::List survivors;
    for (const auto& t : targets)
        if (!t->isDying && !t->isRemoved) survivors.push_back(t);
    // The survivors are settled before the first step, so a death inside this loop does not change
    // who else is handled.
    for (const auto& t : survivors) {
        step(t.get(), -1, event);
        // Giving back a positive life bonus lowers life, so this direction needs the death check
        // too.
        t->CheckDie();
    }
    event.Send();
}
