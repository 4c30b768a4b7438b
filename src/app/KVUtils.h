#pragma once
// Small helpers shared by the whole game; other parts of the game add theirs to this namespace.
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace KVUtils {

// A uniformly drawn element of list, or fallback when the list is empty.
template <class T>
T PickRandomIn(const std::vector<T>& list, const std::type_identity_t<T>& fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<std::size_t>(lrand48()) % list.size()];
}

}  // namespace KVUtils
