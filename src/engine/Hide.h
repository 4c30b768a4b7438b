#pragma once
#include "engine/Action.h"

namespace engine {

// Makes the target invisible at once.
class Hide : public FiniteTimeAction {
  public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    // Shows the target.
    FiniteTimeAction* reverse() const override;
};

}  // namespace engine
