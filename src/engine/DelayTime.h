#pragma once
#include "engine/Action.h"

namespace engine {

// Waits; used inside sequences.
class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    bool onlyInterpolates() const override { return true; }
};

}  // namespace engine
