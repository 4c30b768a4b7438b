#pragma once
#include "engine/Action.h"

namespace engine {

// Makes the target visible at once.
class Show : public FiniteTimeAction {
  public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    // Hides the target.
    FiniteTimeAction* reverse() const override;
};

}  // namespace engine
