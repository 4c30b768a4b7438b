#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = new RotateTo();
    a->setDuration(seconds);
    a->end_ = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
    // Bring the turn into (-180, 180] so that the figure never spins the long way round.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff <= -180.0f) diff += 360.0f;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The last step lands on the angle asked for, which may be a whole turn away from start + diff.
    target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const {
    auto* a = new RotateTo();
    a->setFrames(frames());
    a->end_ = end_;
    return autoreleased(a);
}

}  // namespace engine
