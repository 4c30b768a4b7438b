/*
 * Adds a share of the turn to the angle read at the start: from 30 with a turn of 90, half way
 * gives 75.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* a = new RotateBy();
    a->setDuration(seconds);
    a->delta_ = degrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    auto* a = new RotateBy();
    // Copies the frame count directly, so no second conversion from seconds is involved.
    a->setFrames(frames());
    a->delta_ = delta_;
    return autoreleased(a);
}

RotateBy* RotateBy::reverse() const {
    RotateBy* a = clone();
    a->delta_ = -delta_;
    return a;
}

}  // namespace engine
