#pragma once
#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action again and again until it is stopped; never done. The next run starts in the step
// where the last one ends, so a looping move loses no frame (see Repeat for the run boundaries).
// An instant action acts once per step.
class RepeatForever : public Action {
public:
    // Null when there is no action to repeat.
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step() override;
    bool isDone() const override { return false; }
    // Quiet within a run while the run is: its end starts the next.
    int quietSteps() const override;
    void skipSteps(int steps) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    int elapsed_ = 0;
};

}  // namespace engine
