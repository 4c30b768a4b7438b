#pragma once
// SDL events turned into the engine's input: the left mouse button is one finger, each finger of a
// touch screen its own touch (in the order they went down), Escape and the Android back key are
// the back key. Window pixels map onto design points by the window's size (exact fit, y up).
// While a text field holds the keyboard, typed text, the input method's composition and the
// editing keys go to it (Backspace, Delete, the arrows, Home, End; Enter finishes; Ctrl+V and
// Shift+Insert paste; Tab and Shift+Tab move to the next or previous field of the same window),
// and Escape or the back key only puts the keyboard away, as on a phone; a touch that begins
// outside the field does so too.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Geometry.h"

union SDL_Event;

namespace engine {

class SdlInput {
public:
    // The touch id the mouse uses; fingers take ids from 1.
    static constexpr int kMouseTouchId = 0;

    void setWindowSize(int pixelsWide, int pixelsHigh);
    // Hands the event to the director's dispatchers; false when it asks the application to quit.
    bool handle(const SDL_Event& event);
    Vec2 toDesign(float windowX, float windowY) const;
    // Where pasted text comes from; the system clipboard unless replaced.
    void setClipboardReader(std::function<std::string()> reader) { clipboard_ = std::move(reader); }

private:
    int touchIdOf(int64_t finger, bool create);
    bool handleKey(const SDL_Event& event);
    // Lets the keyboard go when a touch begins away from the field that holds it.
    void touchBeganAt(Vec2 designPoint);

    std::function<std::string()> clipboard_;

    int width_ = 1136, height_ = 640;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
