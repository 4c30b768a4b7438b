#pragma once
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs its actions one after the other. Child i occupies the frames after the end of child i-1;
// instant children act in the step where the child before them ends.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stepTo(int elapsedFrames) override;
    // Quiet while the child under way is: its end starts the next child.
    int quietFrom(int elapsedFrames) const override;
    void skipTo(int elapsedFrames) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    static Sequence* create(FiniteTimeAction* const* actions, std::size_t count);
    // Brings the children to a (possibly fractional) frame position of the whole run; whole says that
    // the position is a whole frame.
    void advanceTo(double position, bool whole);

    // Each child with the frame of the run it starts at.
    struct Child {
        RefPtr<FiniteTimeAction> action;
        int start;
    };
    std::vector<Child> children_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
