/*
 * Interpolates a node's opacity between the value found at start and a fixed goal.
 */
#include "engine/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

FadeTo::FadeTo(int frames, uint8_t opacity) : to_(opacity) {
    setFrames(frames);
}

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo();
    a->setDuration(seconds);
    a->to_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Read at start, not at creation, so a fade later in a sequence continues from the opacity
    // then current.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Lands on the goal exactly, with no arithmetic.
    if (t == 1.0f) {
        target_->setOpacity(to_);
        return;
    }
    // From 255 to 0 at t = 0.5 this is 127.5, which rounds to 128.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // Clamped before the conversion: an overshooting easing must not wrap round to the other end.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

FadeTo* FadeTo::clone() const {
    return autoreleased(new FadeTo(frames(), to_));
}

}  // namespace engine
