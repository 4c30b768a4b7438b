/*
 * Turns seconds into whole frames and elapsed frames into progress: 15 of 60 gives 0.25, and a
 * 0-frame action gets 1 without dividing.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/FrameTime.h"

namespace engine {

float FiniteTimeAction::duration() const { return frames_ * kFrameSeconds; }

void FiniteTimeAction::setDuration(float seconds) { frames_ = framesFor(seconds); }

void FiniteTimeAction::stepTo(int elapsedFrames) {
    update(frames_ == 0 ? 1.0f : std::min(1.0f, static_cast<float>(elapsedFrames) / frames_));
}

}  // namespace engine
