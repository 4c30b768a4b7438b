/*
 * Turns a relative scale into the absolute end values that ScaleTo animates towards. The factors
 * are kept apart from those end values, which are worked out afresh at each start, so running the
 * same action twice compounds the scale.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace engine {

namespace {
// A scale down to nothing cannot be divided back out; its reverse leaves the scale alone.
float inverse(float factor) {
    return factor == 0.0f ? 1.0f : 1.0f / factor;
}
}  // namespace

ScaleBy* ScaleBy::create(float seconds, float factor) {
    return create(seconds, factor, factor);
}

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    auto* a = new ScaleBy();
    a->setDuration(seconds);
    a->factorX_ = factorX;
    a->factorY_ = factorY;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call has just read the start scale; from 2 with a factor of 1.5 the end is 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const {
    auto* a = new ScaleBy();
    a->setFrames(frames());
    a->factorX_ = factorX_;
    a->factorY_ = factorY_;
    return autoreleased(a);
}

ScaleBy* ScaleBy::reverse() const {
    ScaleBy* a = clone();
    a->factorX_ = inverse(factorX_);
    a->factorY_ = inverse(factorY_);
    return a;
}

}  // namespace engine
