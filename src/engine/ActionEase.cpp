/*
 * Runs a wrapped action on the wrapper's own frame count, passing it eased progress on every step
 * but the last. Start and stop are forwarded, so both share one target.
 */
#include "engine/ActionEase.h"

#include <algorithm>

namespace engine {

bool ActionEase::initWithAction(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    setFrames(action->frames());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stepTo(int elapsedFrames) {
    // The last step goes through the inner action's own end so composites finish every child.
    if (elapsedFrames >= frames())
        inner_->stepTo(inner_->frames());
    else
        update(static_cast<float>(elapsedFrames) / frames());
}

int ActionEase::quietFrom(int elapsedFrames) const {
    // With 10 frames, 4 of them done, 5 are quiet; the tenth ends the run.
    return inner_->onlyInterpolates() ? std::max(0, frames() - elapsedFrames - 1) : 0;
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

}  // namespace engine
