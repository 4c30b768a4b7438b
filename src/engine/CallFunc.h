#pragma once
#include <functional>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

// Calls back once, on the main thread, when it is reached. Removing its target with clean-up
// cancels the call.
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> callback);
    // Calls Call(*kept), holding kept until the action goes: the same as a call-back that keeps
    // its object, without a call-back object to build for the many short runs of the battle.
    template <class T, void (*Call)(T&)>
    static CallFunc* createOn(T* kept) {
        return createKept(kept, [](Ref& r) { Call(static_cast<T&>(r)); });
    }
    // Each start (a repeat's next run) calls back once more.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CallFunc* clone() const override;

private:
    static CallFunc* createKept(Ref* kept, void (*call)(Ref&));

    std::function<void()> callback_;
    RefPtr<Ref> kept_;
    void (*call_)(Ref&) = nullptr;
    bool called_ = false;
};

}  // namespace engine
