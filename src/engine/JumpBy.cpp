/*
 * Each update works out the position afresh from the start point, so rounding never builds up
 * between frames. startWithTarget has to run first, because it captures that start and the landing
 * point.
 */
#include "engine/JumpBy.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

JumpBy* JumpBy::create(float seconds, Vec2 delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->setDuration(seconds);
    a->init(delta, height, jumps);
    return autoreleased(a);
}

void JumpBy::init(Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // A negative hop count would hang the arcs below the line: no hops at all instead.
    jumps_ = std::max(0, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void JumpBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    // With 2 jumps and t = 0.25, frac is 0.5 and hop is height * 4 * 0.25, the full height; at t =
    // 0.5 frac wraps to 0, back on the line.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float hop = height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + hop);
}

JumpBy* JumpBy::clone() const {
    auto* a = new JumpBy();
    a->setFrames(frames());
    a->init(delta_, height_, jumps_);
    return autoreleased(a);
}

JumpBy* JumpBy::reverse() const {
    JumpBy* a = clone();
    a->delta_ = delta_ * -1.0f;
    return a;
}

}  // namespace engine
