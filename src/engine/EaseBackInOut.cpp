/*
 * Eases an inner action with an overshoot at both ends, joining two cubics at the midpoint.
 */
#include "engine/EaseBackInOut.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(FiniteTimeAction* action) {
    auto* a = new EaseBackInOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    return autoreleased(a);
}

float EaseBackInOut::curve(float t) const {
    constexpr float s = 1.70158f * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    // Maps the second half to -1..0: t = 0.75 gives u = -0.5 and a result of about 1.1.
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

EaseBackInOut* EaseBackInOut::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

ActionEase* EaseBackInOut::reverse() const {
    // The curve is symmetric about its midpoint, so it is its own time reversal.
    return EaseBackInOut::create(static_cast<FiniteTimeAction*>(inner_->reverse()));
}

}  // namespace engine
