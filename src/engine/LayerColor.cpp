/*
 * Splits a four-channel colour into the node's colour and opacity; the create overloads build on
 * one another, so each sets its fill through setColor4B.
 */
#include "engine/LayerColor.h"

#include <algorithm>

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(Color4B color) {
    LayerColor* layer = createWith(new LayerColor());
    layer->setColor4B(color);
    return layer;
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = create(color);
    // Replaces the size given by Layer::init; negative sides become 0.
    layer->setContentSize(Size(std::max(0.0f, width), std::max(0.0f, height)));
    return layer;
}

void LayerColor::setColor4B(Color4B color) {
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
}

}  // namespace engine
