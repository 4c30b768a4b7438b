#pragma once
// SDL events turned into the engine's input: the left mouse button is one finger, each finger of a
// touch screen its own touch (in the order they went down), Escape and the Android back key are
// the back key. Window pixels map onto design points by the window's size (exact fit, y up).
#include <cstdint>
#include <map>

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

private:
    int touchIdOf(int64_t finger, bool create);

    int width_ = 1136, height_ = 640;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
