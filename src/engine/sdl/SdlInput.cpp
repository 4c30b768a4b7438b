/*
 * Sorts each SDL event by type, converts its position to design points and passes it to the touch
 * or keypad dispatcher. A press or finger down opens a touch, and later moves and releases count
 * only while that touch is open, tracked by a flag for the mouse and a map for fingers. The window
 * size must be kept current, as every position is scaled by it.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Director.h"

namespace engine {

void SdlInput::setWindowSize(int w, int h) {
    // At least 1, since toDesign divides by both sides.
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
}

Vec2 SdlInput::toDesign(float x, float y) const {
    const Size design = Director::instance().getWinSize();
    // With a 1136 x 640 window and a 568 x 320 design, window point (284, 160) becomes (142, 240).
    return {x * design.width / float(width_), (float(height_) - y) * design.height / float(height_)};
}

// Gives a new finger the lowest id not in use: with 1 and 3 taken it gets 2. An unknown finger
// gives -1 when `create` is false.
int SdlInput::touchIdOf(int64_t finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& e) {
    Director& director = Director::instance();
    TouchDispatcher& touches = director.getTouchDispatcher();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setWindowSize(e.window.data1, e.window.data2);
            return true;
        case SDL_KEYDOWN:
            // Holding the key down sends repeats, which are skipped so one press goes back once.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                director.getKeypadDispatcher().dispatchBack();
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // A touch screen's fingers come as finger events; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = true;
            touches.touchBegan(kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Moves with no button held are hovering, not a touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            touches.touchMoved(kMouseTouchId, toDesign(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return true;
            mouseDown_ = false;
            touches.touchEnded(kMouseTouchId, toDesign(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vec2 at = toDesign(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
            // Only a finger going down may get an id; a move or lift of an unknown finger is
            // dropped.
            const int id = touchIdOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                touches.touchBegan(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                touches.touchMoved(id, at);
            } else {
                touches.touchEnded(id, at);
                // Frees the id for the next finger, after the dispatcher has been told of the end.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        default:
            return true;
    }
}

}  // namespace engine
