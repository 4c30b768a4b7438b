#pragma once
#include <functional>

#include "engine/Action.h"

namespace engine {

// Calls back once, on the main thread, when it is reached. Removing its target with clean-up
// cancels the call.
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> callback);
    // Each start (a repeat's next run) calls back once more.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> callback_;
    bool called_ = false;
};

}  // namespace engine
