#pragma once
// Twenty stat values, one per stat kind, addressed by the kind's id (1 to 20). Used by definitions,
// loadout totals and the live values of actors in battle. An id outside 1 to 20 (or no kind) reads
// 0 and ignores writes.
#include <array>

#include "engine/Ref.h"
#include "engine/SmallObjectPool.h"

namespace engine {
class PlistValue;
}
class MetaPlayerEquipement;
class ModelStats;

class MetaStatsList : public engine::Ref {
public:
    static constexpr int COUNT = 20;

    MetaStatsList();
    // One per loadout and definition: from the small-object pool.
    static void* operator new(std::size_t size) { return engine::SmallObjectPool::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) {
        engine::SmallObjectPool::deallocateObject(p, size);
    }
    // Values in id order 1 to 20.
    explicit MetaStatsList(const std::array<int, COUNT>& values);
    // A list read from a record's twenty stat keys ("atkSlash" ... "rssHoly"); absent keys are 0.
    static std::array<int, COUNT> ValuesFromRecord(const engine::PlistValue& record);

    int GetStatsValue(const ModelStats* kind) const;
    void AddValue(int amount, const ModelStats* kind);
    void RemoveValue(int amount, const ModelStats* kind);
    void SetValue(int amount, const ModelStats* kind);

    // For every stat kind of ModelStatsEnum::ALL, the sum of that stat over the loadout's five
    // definitions. Kinds whose id lies outside 1 to 20 are skipped.
    void FeedFromPlayerEquipement(const MetaPlayerEquipement* loadout);

    // By stat id directly (1 to 20); outside that range reads 0 and writes nothing.
    int valueOfId(int id) const;
    void setValueOfId(int id, int value);
    const std::array<int, COUNT>& values() const { return values_; }

    int get_slashAttack() const;
    int get_bluntAttack() const;
    int get_piercingAttack() const;
    int get_explosionAttack() const;
    int get_fireAttack() const;
    int get_iceAttack() const;
    int get_poisonAttack() const;
    int get_lightningAttack() const;
    int get_darkAttack() const;
    int get_holyAttack() const;
    int get_slashResist() const;
    int get_bluntResist() const;
    int get_piercingResist() const;
    int get_explosionResist() const;
    int get_fireResist() const;
    int get_iceResist() const;
    int get_poisonResist() const;
    int get_lightningResist() const;
    int get_darkResist() const;
    int get_holyResist() const;

    // New arrays of the ten attack values (ids 1-10) and the ten resistances (ids 11-20); the caller
    // owns them (delete[]).
    int* new_GetAtkStatesArry() const;
    int* new_GetRssStatesArry() const;

private:
    // The value of the stat kind in STATES slot id, read through the kind as every reader does.
    int readSlot(int id) const;
    std::array<int, COUNT> values_{};
};
