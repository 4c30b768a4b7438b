/*
 * Ignores the progress value: any update that finds a target removes it from its parent.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParent(true);
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

}  // namespace engine
