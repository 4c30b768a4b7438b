/*
 * Hides the target at each update, whatever the time, and does nothing without one; Show undoes
 * it.
 */
#include "engine/Hide.h"

#include "engine/Node.h"
#include "engine/Show.h"

namespace engine {

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

FiniteTimeAction* Hide::reverse() const {
    return Show::create();
}

}  // namespace engine
