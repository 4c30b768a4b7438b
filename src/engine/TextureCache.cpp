/*
 * Keeps one counted picture per name and hands out plain pointers to it. A lookup that misses
 * reads the file, either at once or on a worker thread whose completion then enters the picture
 * into the map. The map, the set of reported names and the purge counter have no lock, so worker
 * code must leave them alone; only the decoder, which workers read, has a mutex.
 */
#include "engine/TextureCache.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/AsyncLoader.h"
#include "engine/Director.h"

namespace engine {

namespace {

std::mutex decoderMutex;
TextureCache::BackgroundDecoder backgroundDecoder;

// Returns a copy, so the lock is released before the worker starts a decode that may be slow.
TextureCache::BackgroundDecoder currentDecoder() {
    std::lock_guard lock(decoderMutex);
    return backgroundDecoder;
}

}  // namespace

void TextureCache::setBackgroundDecoder(BackgroundDecoder decoder) {
    std::lock_guard lock(decoderMutex);
    backgroundDecoder = std::move(decoder);
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    std::string error;
    RefPtr<Texture2D> texture = Texture2D::loadFile(name, &error);
    if (!texture) {
        if (reported_.insert(name).second) std::fprintf(stderr, "TextureCache: %s\n", error.c_str());
        return nullptr;
    }
    return textures_.emplace(name, texture).first->second.get();
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> done) {
    if (textures_.count(name)) {
        // The name is looked up again when the posted call runs, so a picture removed in between
        // is answered with null.
        Director::instance().getMainThreadQueue().post([this, name, done] {
            if (done) done(getTextureForKey(name));
        });
        return;
    }
    // Taken at the request: if this is 0 and a purge makes generation_ 1 before the file arrives,
    // the picture is not cached and done gets null.
    const unsigned generation = generation_;
    // The caller's call-back may hold game objects, whose counts only the main thread may touch:
    // the worker carries it in a shared holder and never copies or destroys it.
    auto answer = std::make_shared<std::function<void(Texture2D*)>>(std::move(done));
    AsyncLoader::instance().run([=, this]() -> AsyncLoader::Completion {
        auto error = std::make_shared<std::string>();
        auto texture = std::make_shared<RefPtr<Texture2D>>(Texture2D::loadFile(name, error.get()));
        std::function<void(Texture2D*)> attach;
        if (*texture)
            if (BackgroundDecoder decode = currentDecoder()) attach = decode(name);
        return [=, this] {
            Texture2D* result = nullptr;
            // Two requests for one name may both read the file; the second to finish finds the
            // first's picture here and drops its own.
            if (auto it = textures_.find(name); it != textures_.end()) {
                result = it->second.get();
            } else if (*texture) {
                if (generation == generation_) result = textures_.emplace(name, *texture).first->second.get();
            } else if (reported_.insert(name).second) {
                std::fprintf(stderr, "TextureCache: %s\n", error->c_str());
            }
            // Gives up the loader's reference before the call-backs, so that removeUnusedTextures
            // called from done counts correctly.
            texture->reset();
            if (attach && result) attach(result);
            if (*answer) (*answer)(result);
        };
    });
}

void TextureCache::addTexture(const std::string& name, Texture2D* texture) {
    if (texture) textures_[name] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(name);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.get() == texture) {
            textures_.erase(it);
            // Only the first name holding the picture is dropped.
            return;
        }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    reported_.clear();
    ++generation_;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
