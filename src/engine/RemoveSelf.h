#pragma once
#include "engine/Action.h"

namespace engine {

// Takes the target out of its parent with clean-up, which also stops this action and the
// target's other actions and schedules. The running action keeps the target alive until its step ends.
class RemoveSelf : public FiniteTimeAction {
  public:
    static RemoveSelf* create();
    void update(float t) override;
    RemoveSelf* clone() const override;
};

}  // namespace engine
