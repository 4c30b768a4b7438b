/*
 * Cuts a section out of the map panel by drawing the live panel into an off-screen target, and
 * makes grey copies of textures pixel by pixel. GetMapClippingPanel moves the panel for the draw,
 * puts it back, and passes the drawn texture through MakeGraySpiteWithTexture when grey is asked
 * for.
 */
#include "screens/KVUtilsPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/RenderTexture.h"

namespace KVUtils {

engine::Sprite* MakeGraySpiteWithTexture(engine::Texture2D* texture) {
    SDL_Surface* source = engine::ImageStore::instance().pixelsOf(texture);
    if (!source) return engine::Sprite::create();
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!grey) return engine::Sprite::create();
    for (int y = 0; y < source->h; ++y) {
        // Each row starts at a multiple of its own surface's pitch, since rows may be padded and
        // the two pitches can differ.
        const auto* in = static_cast<const uint8_t*>(source->pixels) + y * source->pitch;
        auto* out = static_cast<uint8_t*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < source->w; ++x, in += 4, out += 4) {
            const int r = in[0], g = in[1], b = in[2];
            // For r 100, g 50, b 20 the sum is 6 + 30 + 10 = 46, so v is 92. Bright pixels pass
            // 255 when doubled, and without the limit the cast to a byte would wrap them round to
            // dark.
            const int v = std::min(255, 2 * static_cast<int>(0.3 * b + 0.6 * g + 0.1 * r));
            out[0] = out[1] = out[2] = static_cast<uint8_t>(v);
            out[3] = in[3];
        }
    }
    static unsigned counter = 0;
    // The frame below refers to its texture by name, so each copy needs a name of its own, and is
    // put in the cache under it first.
    const std::string name = "<grey picture " + std::to_string(++counter) + ">";
    engine::RefPtr<engine::Texture2D> made =
        engine::Texture2D::createMade(name, static_cast<uint32_t>(grey->w), static_cast<uint32_t>(grey->h));
    engine::ImageStore::instance().adopt(made.get(), grey);
    engine::TextureCache::instance().addTexture(name, made.get());
    return engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrame::create(name, engine::Rect(0, 0, float(grey->w), float(grey->h))));
}

engine::Sprite* GetMapClippingPanel(engine::Node* mapPanel, engine::Node* picture, engine::Vec2 point,
                                    float scale, bool grey) {
    // Written as a negation so that a NaN scale is turned away too.
    if (!mapPanel || !picture || !(scale > 0)) return nullptr;
    const engine::Size size = picture->getContentSize();
    // With a 200 x 100 picture, scale 0.5 and point (300, 400), the cut is 400 x 200 and its
    // origin (-100, -300): the point lands at (200, 100), the middle of the cut.
    const engine::Rect cut(size.width / 2 / scale - point.x, size.height / 2 / scale - point.y,
                           size.width / scale, size.height / scale);

    engine::RefPtr<engine::RenderTexture> target =
        engine::RenderTexture::create(static_cast<int>(cut.size.width), static_cast<int>(cut.size.height));
    // The panel is the one on screen, not a copy, so what the draw changes is saved here and put
    // back right after it.
    const engine::Vec2 anchor = mapPanel->getAnchorPoint();
    const engine::Vec2 position = mapPanel->getPosition();
    mapPanel->setAnchorPoint({0, 0});
    mapPanel->setPosition(cut.origin);
    target->draw(*mapPanel);
    mapPanel->setAnchorPoint(anchor);
    mapPanel->setPosition(position);

    engine::Sprite* sprite = nullptr;
    if (grey) {
        sprite = MakeGraySpiteWithTexture(target->getTexture());
        sprite->setColor(MAP_GREY_TINT);
    } else {
        sprite = target->createSprite();
    }
    // The drawn picture lies upside down.
    sprite->setScale(scale);
    // Has to follow setScale, which sets both axes and would undo the flip.
    sprite->setScaleY(-scale);
    picture->addChild(sprite);
    return sprite;
}

}  // namespace KVUtils
