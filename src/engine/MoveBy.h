#pragma once
#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target by an offset from where it stands when the action starts.
class MoveBy : public FiniteTimeAction {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    bool onlyInterpolates() const override { return true; }
    MoveBy* reverse() const override;

private:
    Vec2 start_, delta_;
};

}  // namespace engine
