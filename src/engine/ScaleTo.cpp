/*
 * Moves a node's scale in a straight line from the values read at the start to the end values,
 * each axis on its own.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->setDuration(seconds);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Start plus the full difference can miss the end by a rounding error, so the last step writes
    // the end value itself.
    if (t == 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const {
    auto* a = new ScaleTo();
    a->setFrames(frames());
    // The start values are left out, since startWithTarget reads them from the node.
    a->endX_ = endX_;
    a->endY_ = endY_;
    return autoreleased(a);
}

}  // namespace engine
