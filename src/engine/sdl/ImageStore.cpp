#include "engine/sdl/ImageStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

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

ImageStore::~ImageStore() { clear(); }

SDL_Surface* ImageStore::pixelsOf(const Texture2D* texture) {
    if (!texture) return nullptr;
    if (auto it = made_.find(texture); it != made_.end()) return it->second.pixels;
    return pixelsOfFile(texture->getFileName());
}

SDL_Surface* ImageStore::pixelsOfFile(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    if (reported_.count(name)) return nullptr;
    SDL_Surface* rgba = nullptr;
    const auto bytes = FileUtils::instance().readText(name, kMaxPictureBytes + 1);
    std::string why;
    if (!bytes) {
        why = "cannot be read";
    } else if (bytes->size() > kMaxPictureBytes) {
        why = "is too large";
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!decoded) {
            why = std::string("does not decode: ") + IMG_GetError();
        } else if (decoded->w > kMaxPictureSide || decoded->h > kMaxPictureSide) {
            why = "is too large";
        } else {
            rgba = toRgba(decoded);
            if (!rgba) why = "cannot be converted";
        }
        SDL_FreeSurface(decoded);
    }
    if (!rgba) {
        reported_.insert(name);
        std::fprintf(stderr, "ImageStore: picture %s %s; it is not drawn\n", name.c_str(), why.c_str());
        return nullptr;
    }
    files_.emplace(name, rgba);
    return rgba;
}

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
    Made& entry = made_[texture];
    SDL_FreeSurface(entry.pixels);
    entry.texture = texture;
    entry.pixels = rgba;
}

void ImageStore::collect() {
    const TextureCache& cache = TextureCache::instance();
    for (auto it = files_.begin(); it != files_.end();) {
        if (cache.hasTexture(it->first)) {
            ++it;
        } else {
            SDL_FreeSurface(it->second);
            it = files_.erase(it);
        }
    }
    for (auto it = made_.begin(); it != made_.end();) {
        if (it->second.texture->referenceCount() > 1) {
            ++it;
        } else {
            SDL_FreeSurface(it->second.pixels);
            it = made_.erase(it);
        }
    }
}

void ImageStore::clear() {
    for (auto& [name, s] : files_) SDL_FreeSurface(s);
    for (auto& [t, m] : made_) SDL_FreeSurface(m.pixels);
    files_.clear();
    made_.clear();
    reported_.clear();
}

}  // namespace engine
