/*
 * Eases an inner action along a piecewise bounce curve, kept static so that the mirrored easing
 * can call it without an object.
 */
#include "engine/EaseBounceOut.h"

#include "engine/EaseBounceIn.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* action) {
    auto* a = new EaseBounceOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    return autoreleased(a);
}

float EaseBounceOut::bounceOut(float t) {
    // Four parabolas of width 1, 1/2, 1/4 and 1/8 of 1/2.75 (Penner's bounce).
    constexpr float k = 7.5625f;
    // k is 2.75 squared, so this arc reaches exactly 1 at t = 1 / 2.75.
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        // Centres t on the arc's lowest point, where the value is 0.75; t = 0.5 gives 0.765625.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    // At t = 1 this adds 0.015625 and lands on 1.
    return k * t * t + 0.984375f;
}

float EaseBounceOut::curve(float t) const {
    return bounceOut(t);
}

EaseBounceOut* EaseBounceOut::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

ActionEase* EaseBounceOut::reverse() const {
    return EaseBounceIn::create(static_cast<FiniteTimeAction*>(inner_->reverse()));
}

}  // namespace engine
