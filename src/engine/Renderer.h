#pragma once
// What a rendering back end offers to the nodes it visits. The headless engine has none. The back
// end draws the engine's own kinds of node itself; a node of another kind that overrides
// Node::draw draws itself through these primitives. Coordinates are the node's own space; toWorld
// takes them to the scene (design points, y up).
#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

class Texture2D;

class Renderer {
public:
    virtual ~Renderer() = default;

    // The rectangle `area` filled with one colour, blended by its alpha.
    virtual void fillRect(const AffineTransform& toWorld, Rect area, Color4B color) = 0;
    // The pixels `pixels` of a picture (origin at its top left corner) stretched over `area`,
    // tinted by `color` and faded by `opacity`. A picture without pixels draws nothing.
    virtual void drawPicture(const Texture2D* picture, Rect pixels, const AffineTransform& toWorld, Rect area,
                             uint8_t opacity, Color3B color) = 0;
};

}  // namespace engine
