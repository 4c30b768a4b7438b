/*
 * Eases an inner action along a cubic that dips below zero before rising to one.
 */
#include "engine/EaseBackIn.h"

#include "engine/EaseBackOut.h"

namespace engine {

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) {
    auto* a = new EaseBackIn();
    // The new action is not yet in the pool, so a failed init must delete it here.
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    return autoreleased(a);
}

float EaseBackIn::curve(float t) const {
    constexpr float s = 1.70158f;
    // At t = 0.5 this gives 0.25 * (1.351 - 1.702), about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

ActionEase* EaseBackIn::reverse() const {
    return EaseBackOut::create(static_cast<FiniteTimeAction*>(inner_->reverse()));
}

}  // namespace engine
