#pragma once
#include "engine/Action.h"

namespace engine {

// Scales the target to a factor, uniform or per axis.
class ScaleTo : public FiniteTimeAction {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    bool onlyInterpolates() const override { return true; }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace engine
