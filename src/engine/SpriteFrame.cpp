#include "engine/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureName, Rect rect) {
    return create(textureName, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureName, Rect rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* f = new SpriteFrame();
    f->textureName_ = textureName;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A sheet that leaves the original size out means an untrimmed picture.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    f->autorelease();
    return f;
}

}  // namespace engine
