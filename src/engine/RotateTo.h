#pragma once
#include "engine/Action.h"

namespace engine {

// Turns the target to an angle in degrees the shorter way round (half a turn goes clockwise) and
// ends on exactly that angle.
class RotateTo : public FiniteTimeAction {
public:
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    bool onlyInterpolates() const override { return true; }

private:
    float start_ = 0, diff_ = 0, end_ = 0;
};

}  // namespace engine
