/*
 * Decoded pictures are kept as RGBA surfaces in a map keyed by texture address, and the map owns
 * both the surface and a reference to the texture. A draw asks pixelsOf, which decodes on a miss;
 * adopt puts in pixels made elsewhere, including those decodeInBackground prepared. Only decode
 * stays clear of the map and the failure set, which have no lock, so the other steps belong on one
 * thread. Surfaces handed out are borrowed and end with adopt, collect or clear.
 */
#include "engine/sdl/ImageStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// Pictures larger than this are refused rather than decoded into gigabytes.
constexpr std::size_t kMaxPictureBytes = 64u << 20;
constexpr int kMaxPictureSide = 16384;

}  // namespace

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

ImageStore& ImageStore::instance() {
    static ImageStore store;
    return store;
}

ImageStore::~ImageStore() {
    clear();
}

SDL_Surface* ImageStore::decode(const std::string& name, std::string& why) {
    // The bound is one past the maximum, so 67108864 bytes pass the check below and 67108865 are
    // refused.
    const auto bytes = FileUtils::instance().readText(name, kMaxPictureBytes + 1);
    if (!bytes) {
        why = "cannot be read";
        return nullptr;
    }
    if (bytes->size() > kMaxPictureBytes) {
        why = "is too large";
        return nullptr;
    }
    // SDL reads straight from bytes without a copy, so bytes must outlive the load; the size check
    // above keeps the cast to int in range.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* rgba = nullptr;
    if (!decoded)
        why = std::string("does not decode: ") + IMG_GetError();
    else if (decoded->w > kMaxPictureSide || decoded->h > kMaxPictureSide)
        why = "is too large";
    else if (!(rgba = toRgba(decoded)))
        why = "cannot be converted";
    SDL_FreeSurface(decoded);
    return rgba;
}

SDL_Surface* ImageStore::pixelsOf(const Texture2D* texture) {
    if (!texture) return nullptr;
    if (auto it = pictures_.find(texture); it != pictures_.end()) return it->second.pixels;
    const std::string& name = texture->getFileName();
    // Failures are remembered by file name, so another texture of the same file is not tried
    // either until clear().
    if (name.empty() || reported_.count(name)) return nullptr;
    std::string why;
    SDL_Surface* rgba = decode(name, why);
    if (!rgba) {
        reported_.insert(name);
        std::fprintf(stderr, "ImageStore: picture %s %s; it is not drawn\n", name.c_str(), why.c_str());
        return nullptr;
    }
    Picture& entry = pictures_[texture];
    entry.texture = const_cast<Texture2D*>(texture);
    entry.pixels = rgba;
    return rgba;
}

std::function<void(Texture2D*)> ImageStore::decodeInBackground(const std::string& name) {
    std::string why;
    SDL_Surface* rgba = decode(name, why);
    if (!rgba) return {};
    // Freed wherever the last holder lets go, should the main thread never take it.
    struct Owned {
        SDL_Surface* pixels = nullptr;
        ~Owned() { SDL_FreeSurface(pixels); }
    };
    // std::function needs a copyable callable, so its copies share one owner of the surface.
    auto owned = std::make_shared<Owned>();
    owned->pixels = rgba;
    return [owned](Texture2D* texture) {
        ImageStore& store = instance();
        if (!texture || store.holds(texture)) return;
        // The exchange leaves null behind, so the surface is not freed twice and a repeated call
        // adopts nothing.
        store.adopt(texture, std::exchange(owned->pixels, nullptr));
    };
}

// Ownership of pixels passes in on every path, even when nothing is stored.
void ImageStore::adopt(Texture2D* texture, SDL_Surface* pixels) {
    if (!texture || !pixels) {
        SDL_FreeSurface(pixels);
        return;
    }
    SDL_Surface* rgba = pixels;
    if (pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = toRgba(pixels);
        SDL_FreeSurface(pixels);
        if (!rgba) return;
    }
    Picture& entry = pictures_[texture];
    SDL_FreeSurface(entry.pixels);
    entry.texture = texture;
    entry.pixels = rgba;
}

void ImageStore::collect() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A count of 1 is the store's own reference.
        if (it->second.texture->referenceCount() > 1) {
            ++it;
        } else {
            SDL_FreeSurface(it->second.pixels);
            it = pictures_.erase(it);
        }
    }
}

void ImageStore::clear() {
    for (auto& [t, p] : pictures_) SDL_FreeSurface(p.pixels);
    pictures_.clear();
    reported_.clear();
}

}  // namespace engine
