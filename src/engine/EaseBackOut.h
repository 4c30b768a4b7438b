#pragma once
#include "engine/ActionEase.h"

namespace engine {

// Starts fast, overshoots past the end and settles back on it (overshoot 1.70158).
class EaseBackOut : public ActionEase {
  public:
    // Null when there is no action to wrap.
    static EaseBackOut* create(FiniteTimeAction* action);
    EaseBackOut* clone() const override;
    // The reversed action under the time-reversed easing.
    ActionEase* reverse() const override;

  protected:
    float curve(float t) const override;
};

}  // namespace engine
