#pragma once
// The pictures in use, by file name. Screens drop the shared atlases by name when they change, and
// the loading screen purges everything, so the pictures of the next screen are read afresh.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The cached picture, read on first use. Null when the file is missing or not a PNG; that is
    // said on stderr once per file name until the next purge, and the file is tried again on the
    // next call.
    Texture2D* addImage(const std::string& name);
    // The same with the file read on a worker thread: done gets the picture (or null, said once as
    // above) on the main thread in a later frame. A name already cached answers on the next frame.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> done);
    // A drawing back end decodes the pixels of a picture read in the background on the same worker
    // thread; the step it gives back runs on the main thread with the cached picture. Headless
    // there is none, and pictures are only ever known by their size.
    using BackgroundDecoder = std::function<std::function<void(Texture2D*)>(const std::string& name)>;
    static void setBackgroundDecoder(BackgroundDecoder decoder);
    // Puts a picture made at run time under its name, replacing what the name held.
    void addTexture(const std::string& name, Texture2D* texture);
    Texture2D* getTextureForKey(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return textures_.count(name) != 0; }
    // Harmless for a name that is not cached. Sprites still showing the picture keep it alive.
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    // The purge of the loading screen: the cache starts afresh, reports of bad files included.
    void removeAllTextures();
    // Drops the pictures that nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t textureCount() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> reported_;
    unsigned generation_ = 0;  // pictures still on their way when the cache is purged are dropped
};

}  // namespace engine
