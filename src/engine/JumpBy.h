#pragma once
#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target by an offset in a number of parabolic hops of the given height; the hops sit on
// top of the straight line from the start to the end, which is reached exactly.
class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float seconds, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    bool onlyInterpolates() const override { return true; }
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;
    void init(Vec2 delta, float height, int jumps);

    Vec2 start_, delta_, end_;
    float height_ = 0;
    int jumps_ = 0;
};

}  // namespace engine
