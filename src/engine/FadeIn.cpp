/*
 * Makes fades to opacity 255; clone and reverse pass on the frame count, so the length is not
 * rounded again.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"
#include "engine/FrameTime.h"

namespace engine {

FadeIn* FadeIn::create(float seconds) {
    return autoreleased(new FadeIn(framesFor(seconds)));
}

FadeIn* FadeIn::clone() const {
    return autoreleased(new FadeIn(frames()));
}

FadeTo* FadeIn::reverse() const {
    return autoreleased(new FadeOut(frames()));
}

}  // namespace engine
