#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, Vec2 position) {
    auto* a = new MoveTo();
    a->setDuration(seconds);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // start + (end - start) can miss the end by a bit: the last step lands on the end itself.
    if (target_) target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const {
    auto* a = new MoveTo();
    a->setFrames(frames());
    a->end_ = end_;
    return autoreleased(a);
}

}  // namespace engine
