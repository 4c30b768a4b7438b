#pragma once
// One picture of a sprite sheet: where it lies in the sheet's texture and how it sits in the
// picture as drawn. The rectangle's size is the picture's upright size; a rotated picture lies
// turned by 90 degrees clockwise in the texture, so it covers height x width there. The offset
// moves the trimmed rectangle from the centre of the original (untrimmed) picture.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(const std::string& textureName, Rect rect);
    static SpriteFrame* create(const std::string& textureName, Rect rect, bool rotated, Vec2 offset,
                               Size originalSize);

    const std::string& getTextureName() const { return textureName_; }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

  private:
    SpriteFrame() = default;

    std::string textureName_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
