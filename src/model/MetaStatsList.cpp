/*
 * Stores stat values in one array where id n sits at index n - 1. Single reads and writes, by id
 * or by kind, end in valueOfId and setValueOfId, which keep other ids away from the array.
 * FeedFromPlayerEquipement replaces the values with the sums of a loadout's pieces, and the named
 * getters find their kind in the registry first.
 */
#include "model/MetaStatsList.h"

#include <algorithm>
#include <climits>

#include "definitions/DefinitionText.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelStats.h"
#include "definitions/ModelStatsEnum.h"
#include "engine/PlistValue.h"
#include "model/MetaPlayerEquipement.h"

MetaStatsList::MetaStatsList() = default;

MetaStatsList::MetaStatsList(const std::array<int, COUNT>& values) : values_(values) {}

std::array<int, MetaStatsList::COUNT> MetaStatsList::ValuesFromRecord(const engine::PlistValue& record) {
    std::array<int, COUNT> v{};
    // The position in KEYS decides the id: KEYS[0] fills index 0, which is id 1. Reordering the
    // keys would give values to the wrong stats.
    for (int i = 0; i < COUNT; ++i) v[static_cast<std::size_t>(i)] = _ToInt(record.textOf(ModelStats::KEYS[i]));
    return v;
}

int MetaStatsList::valueOfId(int id) const {
    // An id such as 0 or COUNT + 1 reads as 0.
    return id >= 1 && id <= COUNT ? values_[static_cast<std::size_t>(id - 1)] : 0;
}

void MetaStatsList::setValueOfId(int id, int value) {
    // A write to an id outside the range is dropped without notice.
    if (id >= 1 && id <= COUNT) values_[static_cast<std::size_t>(id - 1)] = value;
}

int MetaStatsList::GetStatsValue(const ModelStats* kind) const { return kind ? valueOfId(kind->id) : 0; }

void MetaStatsList::AddValue(int amount, const ModelStats* kind) {
    if (kind) setValueOfId(kind->id, valueOfId(kind->id) + amount);
}

void MetaStatsList::RemoveValue(int amount, const ModelStats* kind) {
    if (kind) setValueOfId(kind->id, valueOfId(kind->id) - amount);
}

void MetaStatsList::SetValue(int amount, const ModelStats* kind) {
    if (kind) setValueOfId(kind->id, amount);
}

void MetaStatsList::FeedFromPlayerEquipement(const MetaPlayerEquipement* loadout) {
    if (!loadout) return;
    // Every loadout change refills its list, and armies hold hundreds of loadouts: the five pieces'
    // lists are summed once, then handed to the kinds the definitions name.
    std::array<long long, COUNT> totals{};
    for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot) {
        const std::array<int, COUNT>& piece = loadout->definitionAt(slot)->stats->values_;
        // Added up in long long, so the limits of int are applied once, to the finished total.
        for (std::size_t i = 0; i < totals.size(); ++i) totals[i] += piece[i];
    }
    for (const auto& kind : ModelStatsEnum::ALL) {
        // Such a kind has no place in the array. A stat that no registered kind names keeps its
        // earlier value, since the list is not cleared first.
        if (kind->id < 1 || kind->id > COUNT) continue;
        const long long total = totals[static_cast<std::size_t>(kind->id - 1)];
        // Assigned, not added, so filling the same list again does not double it.
        values_[static_cast<std::size_t>(kind->id - 1)] =
            static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
    }
}

// The argument is a position in STATES; the id of the kind found there picks the value. A null
// entry gives 0.
int MetaStatsList::readSlot(int id) const { return GetStatsValue(ModelStatsEnum::STATES[id]); }

int MetaStatsList::get_slashAttack() const { return readSlot(1); }
int MetaStatsList::get_bluntAttack() const { return readSlot(2); }
int MetaStatsList::get_piercingAttack() const { return readSlot(3); }
int MetaStatsList::get_explosionAttack() const { return readSlot(4); }
int MetaStatsList::get_fireAttack() const { return readSlot(5); }
int MetaStatsList::get_iceAttack() const { return readSlot(6); }
int MetaStatsList::get_poisonAttack() const { return readSlot(7); }
int MetaStatsList::get_lightningAttack() const { return readSlot(8); }
int MetaStatsList::get_darkAttack() const { return readSlot(9); }
int MetaStatsList::get_holyAttack() const { return readSlot(10); }
int MetaStatsList::get_slashResist() const { return readSlot(11); }
int MetaStatsList::get_bluntResist() const { return readSlot(12); }
int MetaStatsList::get_piercingResist() const { return readSlot(13); }
int MetaStatsList::get_explosionResist() const { return readSlot(14); }
int MetaStatsList::get_fireResist() const { return readSlot(15); }
int MetaStatsList::get_iceResist() const { return readSlot(16); }
int MetaStatsList::get_poisonResist() const { return readSlot(17); }
int MetaStatsList::get_lightningResist() const { return readSlot(18); }
int MetaStatsList::get_darkResist() const { return readSlot(19); }
int MetaStatsList::get_holyResist() const { return readSlot(20); }

int* MetaStatsList::new_GetAtkStatesArry() const {
    int* out = new int[10];
    // Ids 1 to 10, the attacks. The caller owns the array and frees it with delete[].
    std::copy(values_.begin(), values_.begin() + 10, out);
    return out;
}

int* MetaStatsList::new_GetRssStatesArry() const {
    int* out = new int[10];
    // Copies from id 11 to the end, which fits the ten places only while COUNT is 20.
    std::copy(values_.begin() + 10, values_.end(), out);
    return out;
}
