#pragma once
// A layer filled with one colour: masks, dimmed backgrounds, fades. The fill is the node's colour
// and opacity, so colour and fade actions act on it like on any node.
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Transparent black over the whole design size.
    static LayerColor* create();
    // Over the whole design size.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    Color4B getColor4B() const {
        const Color3B c = getColor();
        return {c.r, c.g, c.b, getOpacity()};
    }
    void setColor4B(Color4B color);

  protected:
    LayerColor() = default;
};

}  // namespace engine
