/*
 * Sets the target visible at any progress value, and does nothing without a target; its reverse is
 * a new Hide action.
 */
#include "engine/Show.h"

#include "engine/Hide.h"
#include "engine/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}

}  // namespace engine
