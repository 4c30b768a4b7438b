#pragma once
// The pixels behind the engine's textures, for the drawing back end only: the headless engine
// knows a picture by its name and size, this store decodes the file (SDL2_image) the first time a
// picture is drawn. Pictures made at run time (render textures) are registered with their texture.
// Either kind lives as long as someone besides the store holds the texture.
// A picture that cannot be decoded draws nothing and is reported once on stderr.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

struct SDL_Surface;

namespace engine {

class ImageStore {
public:
    static ImageStore& instance();

    // RGBA pixels (bytes red, green, blue, alpha) of the texture, or null when there are none.
    SDL_Surface* pixelsOf(const Texture2D* texture);
    // Takes the surface (converted to RGBA if needed) as the pixels of a texture made at run time.
    void adopt(Texture2D* texture, SDL_Surface* pixels);
    // Decodes a picture file now, on any thread, for the texture cache's background reads: the step
    // it returns gives the pixels to the texture on the main thread, unless a draw decoded them
    // first. Nothing when the file does not decode (the first draw then says why).
    static std::function<void(Texture2D*)> decodeInBackground(const std::string& name);
    bool holds(const Texture2D* texture) const { return pictures_.count(texture) != 0; }
    // Drops the pictures of textures nobody else holds.
    void collect();
    void clear();
    std::size_t size() const { return pictures_.size(); }

private:
    ImageStore() = default;
    ~ImageStore();

    static SDL_Surface* decode(const std::string& name, std::string& why);

    struct Picture {
        RefPtr<Texture2D> texture;
        SDL_Surface* pixels = nullptr;
    };
    std::map<const Texture2D*, Picture> pictures_;
    std::set<std::string> reported_;
};

// An RGBA32 copy of any surface (the input is left alone); null when it cannot be made.
SDL_Surface* toRgba(SDL_Surface* surface);

}  // namespace engine
