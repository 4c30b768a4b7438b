#include "engine/Action.h"

#include <algorithm>

#include "engine/FrameTime.h"

namespace engine {

float FiniteTimeAction::duration() const {
    return frames_ * kFrameSeconds;
}

void FiniteTimeAction::setDuration(float seconds) {
    frames_ = framesFor(seconds);
}

int FiniteTimeAction::quietFrom(int elapsedFrames) const {
    // The last step ends the run, which the container or the manager acts on.
    return onlyInterpolates() ? std::max(0, frames_ - elapsedFrames - 1) : 0;
}

void FiniteTimeAction::stepTo(int elapsedFrames) {
    update(frames_ == 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsedFrames) / frames_));
}

}  // namespace engine
