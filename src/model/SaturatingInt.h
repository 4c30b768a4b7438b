#pragma once
// Counts, quantities and points may arrive at the ends of the 32-bit range in a server text; sums of
// them stay at those ends instead of wrapping round.
#include <algorithm>
#include <climits>

inline int saturatingAdd(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}
