#pragma once
// The fixed-capacity id table of a registry. Every access is bounds-checked: a record whose slot is
// outside the table is not stored (it stays reachable through the registry's ALL list), and reading
// a slot that is outside or empty gives no entry.
#include <array>
#include <cstddef>

#include "engine/RefPtr.h"

template <class Entry, std::size_t Capacity>
class DefinitionTable {
public:
    static constexpr int capacity = static_cast<int>(Capacity);

    // The entry in slot, or null when the slot is outside the table or empty.
    Entry* operator[](int slot) const {
        return slot >= 0 && slot < capacity ? slots_[static_cast<std::size_t>(slot)].get() : nullptr;
    }
    // Puts entry in slot, replacing what was there; false (and nothing stored) outside the table.
    bool store(int slot, Entry* entry) {
        if (slot < 0 || slot >= capacity) return false;
        slots_[static_cast<std::size_t>(slot)] = entry;
        return true;
    }
    void clear() {
        for (auto& s : slots_) s.reset();
    }

private:
    std::array<engine::RefPtr<Entry>, Capacity> slots_;
};
