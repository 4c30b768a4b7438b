#pragma once
// Helpers on lists of unit types, in the game's shared helper namespace.
#include <unordered_set>

namespace KVUtils {

// The smallest id 1 or above that no unit of units has; new unit types get their id from it. units
// is any list of unit pointers (raw or owning); null entries are skipped.
template <class Units>
int GetAnIdThatNotUsed(const Units& units) {
    std::unordered_set<int> used;
    for (const auto& unit : units)
        if (unit) used.insert(unit->id);
    int id = 1;
    while (used.count(id)) ++id;
    return id;
}

}  // namespace KVUtils
