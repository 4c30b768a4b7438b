/*
 * Loops an action by counting frames in elapsed_ and restarting the inner action in the same step
 * that ends a run. A run of 3 frames is stepped to 1, 2, 3 and then 0 of the next, so each round
 * takes 3 steps.
 */
#include "engine/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = action;
    return autoreleased(r);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step() {
    if (!target_) return;
    const int len = inner_->frames();
    // Without frames there is no end to reach, so the action is restarted after each step to act
    // again in the next.
    if (len == 0) {
        inner_->stepTo(0);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    inner_->stepTo(++elapsed_);
    // A callback of the run may have stopped the loop.
    if (elapsed_ < len || !target_) return;
    inner_->stop();
    inner_->startWithTarget(target_);
    elapsed_ = 0;
    inner_->stepTo(0);
}

int RepeatForever::quietSteps() const {
    if (!target_ || inner_->frames() == 0) return 0;
    return inner_->quietFrom(elapsed_);
}

// Does not restart a finished run, so steps must stay within what quietSteps allows.
void RepeatForever::skipSteps(int steps) {
    elapsed_ += steps;
    inner_->skipTo(elapsed_);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

RepeatForever* RepeatForever::reverse() const {
    return create(static_cast<FiniteTimeAction*>(inner_->reverse()));
}

}  // namespace engine
