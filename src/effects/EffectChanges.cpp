/*
 * Applies numeric changes to actors and records what really changed. Each method reads the old
 * value, writes the new one within its limits, and passes the difference between the two to the
 * event through touchIfChanged. The recorded delta can therefore be smaller than the amount asked
 * for. A null actor is ignored throughout.
 */
#include "effects/EffectChanges.h"

#include <cmath>
#include <limits>

#include "battle/KV_Actor.h"
#include "definitions/ModelStats.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/EffectEvent.h"
#include "model/MetaStatsList.h"

namespace {
// Declared ahead of its definition because AddStat uses it first.
void touchIfChanged(EffectEvent& event, KV_Actor* actor, const std::string& field, double delta);
}

// The sum arrives as a long long so that it can pass the int limits before being cut back:
// 2147483647 + 10 comes in whole and leaves as 2147483647.
int EffectChanges::Saturate(long long value) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

std::string EffectChanges::StatKey(int id) {
    // Ids start at 1 and KEYS at 0, so id 1 reads KEYS[0]. An id outside 1 to 20 gets a made-up
    // name instead of reading past the table: 21 gives "stat21".
    return id >= 1 && id <= 20 ? ModelStats::KEYS[id - 1] : "stat" + std::to_string(id);
}

void EffectChanges::AddStats(KV_Actor* actor, const MetaStatsList* stats, int sign, EffectEvent& event) {
    if (!actor || !stats) return;
    for (const auto& stat : ModelStatsEnum::ALL) {
        // Zero values are passed over, so stats the list does not raise cost no write.
        const int v = stats->GetStatsValue(stat.get());
        if (v != 0) AddStat(actor, stat.get(), static_cast<long long>(sign) * v, event);
    }
}

void EffectChanges::AddStat(KV_Actor* actor, const ModelStats* stat, long long amount, EffectEvent& event) {
    // The id is checked against the list's size because it selects the entry read and written
    // below.
    if (!actor || !stat || !actor->bonusStats || stat->id < 1 || stat->id > MetaStatsList::COUNT) return;
    MetaStatsList& own = *actor->bonusStats;
    const int before = own.valueOfId(stat->id);
    own.setValueOfId(stat->id, Saturate(before + amount));
    // The value is read back after the write, so the event gets the real difference: a stat 1
    // below the int maximum that is given 5 reports 1.
    touchIfChanged(event, actor, StatKey(stat->id), own.valueOfId(stat->id) - static_cast<double>(before));
}

namespace {
void touchIfChanged(EffectEvent& event, KV_Actor* actor, const std::string& field, double delta) {
    // A delta of 0 in an event stands for a change without an amount, so a number that stayed the
    // same must not be recorded.
    if (delta != 0) event.Touch(actor, field, delta);
}

// Life stays a finite number whatever the definitions add.
void addFinite(double& field, double amount) {
    // If the sum overflows to infinity or is not a number, the field keeps its old value and no
    // change is reported.
    const double sum = field + amount;
    if (std::isfinite(sum)) field = sum;
}
}  // namespace

void EffectChanges::AddLife(KV_Actor* actor, double amount, EffectEvent& event) {
    if (!actor) return;
    const double before = actor->life;
    addFinite(actor->life, amount);
    touchIfChanged(event, actor, "life", actor->life - before);
}

void EffectChanges::AddMaxLife(KV_Actor* actor, double amount, EffectEvent& event) {
    if (!actor) return;
    const double before = actor->maxLife;
    addFinite(actor->maxLife, amount);
    touchIfChanged(event, actor, "maxLife", actor->maxLife - before);
}

void EffectChanges::AddRange(KV_Actor* actor, long long amount, EffectEvent& event) {
    if (!actor) return;
    const int before = actor->range;
    // A range of 3 with an amount of -5 comes to -2, is lifted to 1, and is reported as -2.
    actor->range = Saturate(before + amount);
    if (actor->range < 1) actor->range = 1;
    touchIfChanged(event, actor, "range", actor->range - before);
}

void EffectChanges::AddReloadTime(KV_Actor* actor, long long amount, EffectEvent& event) {
    if (!actor) return;
    const int before = actor->reloadTime;
    actor->reloadTime = Saturate(before + amount);
    // Subtracted as doubles, since the distance between two ints can be larger than an int holds.
    touchIfChanged(event, actor, "reloadTime", static_cast<double>(actor->reloadTime) - before);
}

void EffectChanges::AddReloadCountdown(KV_Actor* actor, long long amount, EffectEvent& event) {
    if (!actor) return;
    const int before = actor->reloadCountdown;
    actor->reloadCountdown = Saturate(before + amount);
    touchIfChanged(event, actor, "reloadCountdown", static_cast<double>(actor->reloadCountdown) - before);
}
