#pragma once
#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Base of the easings: wraps a timed action, lasts as many frames and hands it eased progress.
// ease(0) is 0 and ease(1) is exactly 1, so the wrapped action still ends on its end value; in
// between the progress may leave 0-1 (overshoot).
class ActionEase : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stepTo(int elapsedFrames) override;
    // Eased progress reaches a composite between its frames: only a plain interpolation is quiet.
    int quietFrom(int elapsedFrames) const override;
    void update(float t) override;
    void stop() override;
    ActionEase* clone() const override = 0;
    // The reversed action under the time-reversed easing.
    ActionEase* reverse() const override = 0;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    // The eased progress; the ends are pinned to exactly 0 and 1 whatever the curve's rounding.
    float ease(float t) const { return t == 0.0f ? 0.0f : t == 1.0f ? 1.0f : curve(t); }

protected:
    virtual float curve(float t) const = 0;
    // For create(): false when there is no action to wrap.
    bool initWithAction(FiniteTimeAction* action);

    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
