/*
 * Runs a stored callback at the first update after each start, whatever the progress value.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* a = new CallFunc();
    a->callback_ = std::move(callback);
    return autoreleased(a);
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float t) {
    if (called_ || !target_) return;
    // Set before the call, so an update made from inside the callback cannot fire it again.
    called_ = true;
    if (callback_) callback_();
}

CallFunc* CallFunc::clone() const { return create(callback_); }

}  // namespace engine
