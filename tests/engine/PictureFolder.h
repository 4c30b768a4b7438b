/*
 * Lets a test draw from pictures whose pixels it chose itself. The object has to stay alive while
 * the test loads and draws, because its destructor empties the engine's caches, puts the old data
 * root back and deletes the files. If two exist at once, the later one must go first, or the wrong
 * root is put back.
 */
#pragma once
// A data folder of its own for drawing tests: small PNG pictures of known pixels, sheets and other
// files written into a fresh temporary folder, which becomes the data root while the test runs.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageStore.h"

class PictureFolder {
public:
    PictureFolder() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter keeps the
        // folders of one process apart.
        root_ = std::filesystem::temp_directory_path() /
                ("kv_pictures_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        saved_ = engine::FileUtils::instance().getDataRoot();
        engine::FileUtils::instance().setDataRoot(root_.string());
        emptyCaches();
    }
    ~PictureFolder() {
        emptyCaches();
        engine::FileUtils::instance().setDataRoot(saved_);
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // With a copy, the first of the two to go would delete the folder the other still uses.
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // A w x h picture whose pixel (x, y), counted from the top left, is colour(x, y).
    void picture(const std::string& name, int w, int h,
                 const std::function<SDL_Color(int, int)>& colour) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Color c = colour(x, y);
                // Rows are pitch bytes apart, which may be more than 4 * w. In the RGBA32 format
                // the bytes of a pixel come in the order r, g, b, a on every platform.
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        // Lets a name hold folders, as in GUI/a.png; saving the picture doesn't create them.
        std::filesystem::create_directories((root_ / name).parent_path());
        IMG_SavePNG(s, (root_ / name).c_str());
        SDL_FreeSurface(s);
    }
    void solid(const std::string& name, int w, int h, SDL_Color c) const {
        picture(name, w, h, [c](int, int) { return c; });
    }
    void file(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    // Goes from animations down through frames and textures to the stored images, so users are
    // dropped before what they use.
    static void emptyCaches() {
        engine::AnimationCache::instance().removeAllAnimations();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::ImageStore::instance().clear();
    }

private:
    std::filesystem::path root_;
    std::string saved_;
};

inline constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
