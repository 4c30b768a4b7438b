#pragma once
// A picture in the scene: a whole texture or one frame of a sprite sheet. Headless nothing is
// drawn, but the sprite knows what it shows (texture name, rectangle, rotation in the sheet,
// trim offset, flips) for a back end to draw. A sprite whose picture is missing still exists,
// with size 0, so the game carries on without it.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite, showing nothing.
    static Sprite* create();
    // The whole picture of a file.
    static Sprite* create(const std::string& pictureName);
    // A frame of the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size becomes the frame's original size. Null is ignored.
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // A frame of the cache by name; a missing name leaves the sprite as it was.
    void setSpriteFrame(const std::string& frameName);
    // Shows the whole picture of a file.
    void setTexture(const std::string& pictureName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    SpriteFrame* displayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame_.get() == frame; }

    // What a back end draws: the texture (null when its file is missing) and the part of it.
    const std::string& getTextureName() const { return textureName_; }
    Texture2D* getTexture() const { return texture_.get(); }
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }
    bool isTextureRectRotated() const { return frame_ && frame_->isRotated(); }
    Vec2 getOffsetPosition() const { return frame_ ? frame_->getOffset() : Vec2(); }

    // Mirrors the picture in the sprite's own space; the size and anchor stay.
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

  protected:
    Sprite() = default;
    bool init() override;

  private:
    void useTexture(const std::string& name);

    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture2D> texture_;
    std::string textureName_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
