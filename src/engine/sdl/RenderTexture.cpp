/*
 * Nodes are drawn into a canvas stored top row first; reading back and saving copy it in that
 * order, while the texture gets a flipped copy. That copy is a snapshot handed to the image store,
 * so drawing done later needs another getTexture() call to show. The texture object itself is made
 * once and reused.
 */
#include "engine/sdl/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

bool savePng(const Canvas& canvas, const std::string& path, std::string* error) {
    if (IMG_SavePNG(canvas.surface(), path.c_str()) != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

RenderTexture* RenderTexture::create(int width, int height) {
    static unsigned counter = 0;
    auto* rt = new RenderTexture();
    rt->canvas_ = std::make_unique<Canvas>(width, height);
    // The counter gives each picture its own cache name, such as "<render texture 1>".
    rt->name_ = "<render texture " + std::to_string(++counter) + ">";
    rt->autorelease();
    return rt;
}

// Defined here because the header only declares Canvas, and unique_ptr needs the full type to
// delete it.
RenderTexture::~RenderTexture() = default;

int RenderTexture::getWidth() const {
    return canvas_->width();
}
int RenderTexture::getHeight() const {
    return canvas_->height();
}

void RenderTexture::clear(Color4B color) {
    canvas_->clear(color);
}

void RenderTexture::draw(Node& node) {
    const Size size(float(canvas_->width()), float(canvas_->height()));
    // The design size equals the canvas size, so one point is one pixel; the identity transform
    // and alpha 255 below leave any parent out.
    SdlRenderer renderer(*canvas_, size);
    renderer.visit(node, AffineTransform(), 255, Color3B{});
}

Texture2D* RenderTexture::getTexture() {
    const int w = canvas_->width(), h = canvas_->height();
    if (!texture_) {
        texture_ = Texture2D::createMade(name_, uint32_t(w), uint32_t(h));
        TextureCache::instance().addTexture(name_, texture_.get());
    }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Without a copy the texture keeps the pixels it had before.
    if (!copy) return texture_.get();
    // Bottom row first, as the phone's render textures hold it.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch,
                    canvas_->pixels() + (h - 1 - y) * canvas_->pitch(), std::size_t(w) * 4);
    ImageStore::instance().adopt(texture_.get(), copy);
    return texture_.get();
}

Sprite* RenderTexture::createSprite() {
    // Comes first because the frame is given only the name, under which this call registers the
    // texture.
    Texture2D* texture = getTexture();
    return Sprite::createWithSpriteFrame(SpriteFrame::create(
        name_, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()))));
}

std::vector<uint8_t> RenderTexture::readPixels() const {
    const int w = canvas_->width(), h = canvas_->height();
    // Rows are packed without padding, so pixel (x, y) starts at byte (y * w + x) * 4.
    std::vector<uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + std::size_t(y) * std::size_t(w) * 4,
                    canvas_->pixels() + y * canvas_->pitch(), std::size_t(w) * 4);
    return out;
}

Color4B RenderTexture::pixelAt(int x, int y) const {
    // Flips to the canvas's count from the top: in a picture 640 high, y = 0 reads row 639.
    return canvas_->pixelAt(x, canvas_->height() - 1 - y);
}

bool RenderTexture::saveToFile(const std::string& path, std::string* error) const {
    return savePng(*canvas_, path, error);
}

}  // namespace engine
