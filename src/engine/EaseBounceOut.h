#pragma once
#include "engine/ActionEase.h"

namespace engine {

// Falls to the end and bounces on it three times, each bounce lower.
class EaseBounceOut : public ActionEase {
  public:
    // Null when there is no action to wrap.
    static EaseBounceOut* create(FiniteTimeAction* action);
    EaseBounceOut* clone() const override;
    // The reversed action under the time-reversed easing.
    ActionEase* reverse() const override;
    // The bounce curve itself, shared with its time reversal.
    static float bounceOut(float t);

  protected:
    float curve(float t) const override;
};

}  // namespace engine
