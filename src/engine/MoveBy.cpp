/*
 * Shifts a node by an offset, computing each position from the recorded start so that rounding
 * errors do not add up.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
    auto* a = new MoveBy();
    a->setDuration(seconds);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

// start_ is not copied, because startWithTarget() records it anew when the clone starts.
MoveBy* MoveBy::clone() const {
    auto* a = new MoveBy();
    a->setFrames(frames());
    a->delta_ = delta_;
    return autoreleased(a);
}

MoveBy* MoveBy::reverse() const {
    MoveBy* a = clone();
    a->delta_ = delta_ * -1.0f;
    return a;
}

}  // namespace engine
