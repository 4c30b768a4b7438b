/*
 * Runs either a stored function or a plain function on a kept object, at the first update after
 * each start.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* a = new CallFunc();
    a->callback_ = std::move(callback);
    return autoreleased(a);
}

CallFunc* CallFunc::createKept(Ref* kept, void (*call)(Ref&)) {
    auto* a = new CallFunc();
    a->kept_ = kept;
    // Without an object call_ stays null too, because update() dereferences kept_ whenever call_
    // is set.
    a->call_ = kept ? call : nullptr;
    return autoreleased(a);
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float t) {
    if (called_ || !target_) return;
    // Set before the call, so an update reached from inside it does not call again.
    called_ = true;
    if (call_) {
        // The action may go during the call: the object stays for it.
        const RefPtr<Ref> kept = kept_;
        call_(*kept);
    } else if (callback_) {
        callback_();
    }
}

CallFunc* CallFunc::clone() const {
    if (call_) return createKept(kept_.get(), call_);
    return create(callback_);
}

}  // namespace engine
