#pragma once
// The pixels behind the engine's textures, for the drawing back end only: the headless engine
// knows a picture by its name and size, this store decodes the file (SDL2_image) the first time a
// picture is drawn and keeps it while the texture cache holds that name. Pictures made at run
// time (render textures) are registered with their texture and live as long as someone holds it.
// A picture that cannot be decoded draws nothing and is reported once on stderr.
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
    // The same for a file of the data folder, whether or not a texture of it exists.
    SDL_Surface* pixelsOfFile(const std::string& name);
    // Takes the surface (converted to RGBA if needed) as the pixels of a texture made at run time.
    void adopt(Texture2D* texture, SDL_Surface* pixels);
    // Drops decoded files the texture cache no longer holds and run-time pictures nobody holds.
    void collect();
    void clear();
    std::size_t size() const { return files_.size() + made_.size(); }

  private:
    ImageStore() = default;
    ~ImageStore();

    struct Made {
        RefPtr<Texture2D> texture;
        SDL_Surface* pixels = nullptr;
    };
    std::map<std::string, SDL_Surface*> files_;
    std::map<const Texture2D*, Made> made_;
    std::set<std::string> reported_;
};

// An RGBA32 copy of any surface (the input is left alone); null when it cannot be made.
SDL_Surface* toRgba(SDL_Surface* surface);

}  // namespace engine
