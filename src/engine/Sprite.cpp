#include "engine/Sprite.h"

#include <cstdio>
#include <set>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Said once per name: a missing frame name tends to be asked for again every turn.
void reportMissingFrame(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        std::fprintf(stderr, "Sprite: no sprite frame named %s\n", name.c_str());
}

}  // namespace

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Sprite* Sprite::create() {
    return createWith(new Sprite());
}

Sprite* Sprite::create(const std::string& pictureName) {
    Sprite* s = create();
    s->setTexture(pictureName);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* s = create();
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (frame)
        s->setDisplayFrame(frame);
    else
        reportMissingFrame(frameName);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setDisplayFrame(frame);
    return s;
}

void Sprite::useTexture(const std::string& name) {
    // The texture_ test lets a name whose load gave null be tried again on the next call.
    if (name == textureName_ && texture_) return;
    textureName_ = name;
    texture_ = name.empty() ? nullptr : TextureCache::instance().addImage(name);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Shown already, with its picture and size: figures are dressed again with what they show.
    // A picture that failed to load is asked for again.
    if (frame == frame_.get() && texture_ && getContentSize() == frame->getOriginalSize()) return;
    frame_ = frame;
    useTexture(frame->getTextureName());
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName))
        setDisplayFrame(frame);
    else
        reportMissingFrame(frameName);
}

void Sprite::setTexture(const std::string& pictureName) {
    useTexture(pictureName);
    const Size size = texture_ ? texture_->getContentSize() : Size();
    // The whole picture becomes a frame of its own, so the rectangle getters work as for a sheet
    // frame; a missing texture gives a 0x0 rectangle.
    frame_ = SpriteFrame::create(pictureName, Rect(0, 0, size.width, size.height));
    setContentSize(size);
}

}  // namespace engine
