#pragma once
// One finger on the screen, in design-resolution points.
#include "engine/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
