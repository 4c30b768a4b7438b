#pragma once
#include "engine/JumpBy.h"

namespace engine {

// Hops to a position; the offset is taken from where the target stands when the action starts.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float seconds, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    // A hop to a fixed point has no undoing move; its reverse is a copy.
    JumpTo* reverse() const override { return clone(); }

  private:
    Vec2 destination_;
};

}  // namespace engine
