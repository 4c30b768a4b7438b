#pragma once
// The battle's phases walk the squads and actors present when the phase starts: a phase may drop
// or add some (deaths, summons), and those it drops stay alive until the walk is over. The lists
// walked are kept for the next walk, so a phase run every turn takes no memory from the heap.
#include <utility>
#include <vector>

#include "engine/RefPtr.h"

template <class T, class F>
void walkPresent(const std::vector<engine::RefPtr<T>>& list, F f) {
    // One spare list per walk under way: a phase may start another walk from inside its own.
    static std::vector<std::vector<engine::RefPtr<T>>> spare;
    std::vector<engine::RefPtr<T>> present;
    if (!spare.empty()) {
        present = std::move(spare.back());
        spare.pop_back();
    }
    present.assign(list.begin(), list.end());
    for (const auto& item : present) f(*item);
    present.clear();
    spare.push_back(std::move(present));
}
