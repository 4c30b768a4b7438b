#pragma once
#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target in a straight line to a position.
class MoveTo : public FiniteTimeAction {
public:
    static MoveTo* create(float seconds, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    bool onlyInterpolates() const override { return true; }

protected:
    Vec2 start_, end_;
};

}  // namespace engine
