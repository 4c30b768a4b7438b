/*
 * Eases an inner action by mirroring the bounce-out curve in both time and value.
 */
#include "engine/EaseBounceIn.h"

#include "engine/EaseBounceOut.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(FiniteTimeAction* action) {
    auto* a = new EaseBounceIn();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    return autoreleased(a);
}

float EaseBounceIn::curve(float t) const {
    // At t = 0.5 bounceOut gives 0.765625, so this gives 0.234375; the ends stay at 0 and 1.
    return 1.0f - EaseBounceOut::bounceOut(1.0f - t);
}

EaseBounceIn* EaseBounceIn::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

ActionEase* EaseBounceIn::reverse() const {
    return EaseBounceOut::create(static_cast<FiniteTimeAction*>(inner_->reverse()));
}

}  // namespace engine
