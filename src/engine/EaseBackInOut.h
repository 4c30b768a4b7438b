#pragma once
#include "engine/ActionEase.h"

namespace engine {

// Back-in over the first half, back-out over the second (overshoot 1.70158 x 1.525).
class EaseBackInOut : public ActionEase {
  public:
    // Null when there is no action to wrap.
    static EaseBackInOut* create(FiniteTimeAction* action);
    EaseBackInOut* clone() const override;
    // The reversed action under the time-reversed easing.
    ActionEase* reverse() const override;

  protected:
    float curve(float t) const override;
};

}  // namespace engine
