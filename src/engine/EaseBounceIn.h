#pragma once
#include "engine/ActionEase.h"

namespace engine {

// Bounce-out played backwards in time: small bounces on the start, then a rise to the end.
class EaseBounceIn : public ActionEase {
  public:
    // Null when there is no action to wrap.
    static EaseBounceIn* create(FiniteTimeAction* action);
    EaseBounceIn* clone() const override;
    // The reversed action under the time-reversed easing.
    ActionEase* reverse() const override;

  protected:
    float curve(float t) const override;
};

}  // namespace engine
