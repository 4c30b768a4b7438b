/*
 * An action that only takes up time.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime();
    a->setDuration(seconds);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const {
    auto* a = new DelayTime();
    // Copies the frame count directly, with no second conversion from seconds.
    a->setFrames(frames());
    return autoreleased(a);
}

}  // namespace engine
