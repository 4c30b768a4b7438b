#include "engine/JumpTo.h"

#include "engine/Node.h"

namespace engine {

JumpTo* JumpTo::create(float seconds, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo();
    a->setDuration(seconds);
    a->init({}, height, jumps);
    a->destination_ = position;
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = destination_ - start_;
    // The landing point is the one asked for, not start + offset, which can differ in the last bit.
    end_ = destination_;
}

JumpTo* JumpTo::clone() const {
    auto* a = new JumpTo();
    a->setFrames(frames());
    a->init({}, height_, jumps_);
    a->destination_ = destination_;
    return autoreleased(a);
}

}  // namespace engine
