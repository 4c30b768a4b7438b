/*
 * Makes fades to opacity 0, handing the exact frame count to clones and to the opposite fade.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"
#include "engine/FrameTime.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) {
    return autoreleased(new FadeOut(framesFor(seconds)));
}

FadeOut* FadeOut::clone() const {
    return autoreleased(new FadeOut(frames()));
}

FadeTo* FadeOut::reverse() const {
    return autoreleased(new FadeIn(frames()));
}

}  // namespace engine
