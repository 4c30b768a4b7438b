#pragma once
#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action a number of times, back to back, exactly like a sequence of that many copies:
// each run starts from where the last one left the target, and the instant actions at the head of
// a run act in the step where the run before it ends.
class Repeat : public FiniteTimeAction {
public:
    // Null when there is no action to repeat.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stepTo(int elapsedFrames) override;
    // Quiet within a run while the run is: its end starts the next.
    int quietFrom(int elapsedFrames) const override;
    void skipTo(int elapsedFrames) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    void advanceTo(double position);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
