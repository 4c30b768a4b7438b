/*
 * Eases an inner action along a cubic that passes one and comes back to it.
 */
#include "engine/EaseBackOut.h"

#include "engine/EaseBackIn.h"

namespace engine {

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
    auto* a = new EaseBackOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    return autoreleased(a);
}

float EaseBackOut::curve(float t) const {
    constexpr float s = 1.70158f;
    // Written around t - 1 so that t = 1 gives 0 + 1 with no rounding left over.
    const float u = t - 1.0f;
    // At t = 0.5, u is -0.5 and the result about 1.088; at t = 0 the terms cancel to 0.
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

ActionEase* EaseBackOut::reverse() const {
    // Both parts are reversed: the inner action, and the curve by switching to its counterpart.
    return EaseBackIn::create(static_cast<FiniteTimeAction*>(inner_->reverse()));
}

}  // namespace engine
