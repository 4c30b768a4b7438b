/*
 * An action that ignores its progress value: each update moves the target, if set, to the stored
 * position.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(Vec2 position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}

void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}

}  // namespace engine
