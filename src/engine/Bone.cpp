/*
 * Shows one sprite as a child of the bone and swaps its picture by frame name. A known frame is
 * set on the existing sprite, while an empty or unknown name replaces the sprite with a new one.
 * Both the frame look-up and the rest box are cached, and the armature is told after each change
 * so that it can follow the bone's size.
 */
#include "engine/Bone.h"

#include <algorithm>

#include "engine/Armature.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Bone* Bone::create(const std::string& name) {
    Bone* bone = createWith(new Bone());
    if (bone) bone->setName(name);
    return bone;
}

bool Bone::init() {
    // Fading or tinting a figure fades or tints every part of it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    display_ = Sprite::create();
    display_->setCascadeOpacityEnabled(true);
    display_->setCascadeColorEnabled(true);
    addChild(display_.get());
    return true;
}

void Bone::changeDisplay(const std::string& spriteFrameName) {
    const Sprite* oldDisplay = display_.get();
    const Size oldSize = display_->getContentSize();
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // cachedFrame_ is a raw pointer, so the cache's generation is compared before the pointer is
    // passed on.
    if (cachedFrame_ && cachedGeneration_ == cache.generation() && display_->isFrameDisplayed(cachedFrame_) &&
        spriteFrameName == displayName_) {
        // A pooled figure dressed again mostly hangs the picture it already shows.
        display_->setDisplayFrame(cachedFrame_);
    } else {
        displayName_ = spriteFrameName;
        SpriteFrame* frame = spriteFrameName.empty() ? nullptr : cache.spriteFrameByName(spriteFrameName);
        cachedFrame_ = frame;
        cachedGeneration_ = cache.generation();
        if (frame) {
            display_->setDisplayFrame(frame);
        } else {
            // A fresh sprite takes the old one's place, so it needs the cascade flags that init()
            // gave the first.
            Sprite* empty = spriteFrameName.empty() ? Sprite::create()
                                                    : Sprite::createWithSpriteFrameName(spriteFrameName);
            empty->setCascadeOpacityEnabled(true);
            empty->setCascadeColorEnabled(true);
            removeChild(display_.get());
            display_ = empty;
            // The box is keyed by address, and a later sprite may be given the address of the one
            // freed here.
            restBoxDisplay_ = nullptr;
            addChild(empty);
        }
    }
    if (armature_) {
        const Size size = display_->getContentSize();
        // oldDisplay is only compared, not read, since the branch above may have released that
        // sprite. The flag is false when both sprite and size stayed the same.
        armature_->displayChanged(display_.get() != oldDisplay || size.width != oldSize.width ||
                                  size.height != oldSize.height);
    }
}

Rect Bone::restDisplayBox() const {
    const Size size = display_->getContentSize();
    // The key is the sprite and its size; a change of restToArmature_ alone does not refresh the
    // box.
    if (restBoxDisplay_ == display_.get() && restBoxSize_.width == size.width &&
        restBoxSize_.height == size.height)
        return restBox_;
    const Rect inBone = display_->boundingBox();
    const AffineTransform& t = restToArmature_;
    const Vec2 corners[4] = {t.apply(inBone.origin), t.apply({inBone.maxX(), inBone.minY()}),
                             t.apply({inBone.minX(), inBone.maxY()}),
                             t.apply({inBone.maxX(), inBone.maxY()})};
    // A turned box needs the extremes of all four corners. A 10 x 4 box at the origin turned a
    // quarter counterclockwise has corners (0,0), (0,10), (-4,0) and (-4,10), which gives origin
    // (-4,0) and size 4 x 10.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    restBox_ = Rect(minX, minY, maxX - minX, maxY - minY);
    restBoxDisplay_ = display_.get();
    restBoxSize_ = size;
    return restBox_;
}

}  // namespace engine
