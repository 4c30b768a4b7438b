#pragma once
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs its actions together from the same step; it lasts as long as the longest of them. Each child
// ends on its own last step, instant children on the first step.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stepTo(int elapsedFrames) override;
    // Quiet while every child still running is: the first to end ends the quiet.
    int quietFrom(int elapsedFrames) const override;
    void skipTo(int elapsedFrames) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // The children reversed, each ending with the spawn, so that the whole run plays backwards.
    Spawn* reverse() const override;

private:
    void advanceTo(double position);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

}  // namespace engine
