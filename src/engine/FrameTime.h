#pragma once
// The engine runs at a fixed step of 1/60 s in every mode; all time is counted in whole frames.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

// A timed span of d seconds lasts n = max(1, round(60 d)) frame steps.
inline int framesFor(float seconds) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * kFramesPerSecond)));
}

}  // namespace engine
