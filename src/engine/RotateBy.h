#pragma once
#include "engine/Action.h"

namespace engine {

// Turns the target by an angle in degrees, clockwise when positive.
class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    bool onlyInterpolates() const override { return true; }
    RotateBy* reverse() const override;

private:
    float start_ = 0, delta_ = 0;
};

}  // namespace engine
