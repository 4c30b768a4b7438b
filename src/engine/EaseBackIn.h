#pragma once
#include "engine/ActionEase.h"

namespace engine {

// Pulls back below the start first, then accelerates to the end (overshoot 1.70158).
class EaseBackIn : public ActionEase {
  public:
    // Null when there is no action to wrap.
    static EaseBackIn* create(FiniteTimeAction* action);
    EaseBackIn* clone() const override;
    // The reversed action under the time-reversed easing.
    ActionEase* reverse() const override;

  protected:
    float curve(float t) const override;
};

}  // namespace engine
