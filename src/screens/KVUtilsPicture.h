#pragma once
// Stage pictures cut out of the campaign map: the map panel is drawn into an off-screen picture
// centred on a stage's map point, and the result shown in a picture widget, in colour or greyed
// for stages not yet open.
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace KVUtils {

// The tint of a greyed stage picture.
inline constexpr engine::Color3B MAP_GREY_TINT{143, 87, 43};

// Draws mapPanel into a picture of picture's size divided by scale, the panel placed so that its
// point `point` lies at the picture's centre (its anchor and position are restored afterwards),
// and adds a sprite of it, scaled by scale and mirrored upright, to `picture`. With grey the sprite
// is greyed and tinted MAP_GREY_TINT. Returns that sprite (owned by `picture`); null when either
// widget is missing or scale is not positive.
engine::Sprite* GetMapClippingPanel(engine::Node* mapPanel, engine::Node* picture, engine::Vec2 point,
                                    float scale, bool grey);

// A sprite of a grey copy of the texture: each pixel's red, green and blue become
// v = min(255, 2 * trunc(0.3 b + 0.6 g + 0.1 r)), its alpha stays. A texture without pixels gives
// an empty sprite. Autoreleased.
engine::Sprite* MakeGraySpiteWithTexture(engine::Texture2D* texture);

}  // namespace KVUtils
