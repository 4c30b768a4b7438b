/*
 * Keeps two caches: open fonts by file path and size, and rendered lines by family name, size and
 * text. A request for a line looks in the line cache first and only on a miss gets a font, renders
 * and converts to RGBA. A font that fails to open is cached as null, so it is not tried again at
 * that size until clear() empties both caches.
 */
#include "engine/sdl/FontStore.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/sdl/ImageStore.h"

namespace engine {

namespace {

// Rendered lines kept at most; a screen shows far fewer, a scrolling list may ask for more.
constexpr std::size_t kMaxLines = 2048;
constexpr int kMaxPixelSize = 512;

// Only the end of `s` is lowered, so `tail` must be lower case: "Hei.TTF" matches ".ttf".
bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    if (s.size() < t.size()) return false;
    std::string end = s.substr(s.size() - t.size());
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == t;
}

}  // namespace

FontStore& FontStore::instance() {
    static FontStore store;
    return store;
}

FontStore::~FontStore() {
    clear();
}

void FontStore::setDefaultFontFile(const std::string& path) {
    // Lines are keyed by family name, not file, so lines drawn with the old default would
    // otherwise still be found.
    clear();
    defaultFile_ = path;
}

void FontStore::clear() {
    for (auto& [key, s] : lines_) SDL_FreeSurface(s);
    lines_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    reported_.clear();
}

TTF_Font* FontStore::font(const std::string& fontName, int pixelSize) {
    const bool ownFile =
        endsWith(fontName, ".ttf") || endsWith(fontName, ".ttc") || endsWith(fontName, ".otf");
    const std::string path = ownFile ? FileUtils::instance().fullPath(fontName) : defaultFile_;
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported_.insert("").second)
            std::fprintf(stderr, "FontStore: no font engine: %s\n", TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && reported_.insert(path).second)
        std::fprintf(stderr, "FontStore: font %s cannot be opened (%s); its texts are not drawn\n",
                     path.c_str(), TTF_GetError());
    fonts_[key] = f;
    return f;
}

SDL_Surface* FontStore::renderLine(const std::string& fontName, int pixelSize, const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so sizes 600 and 900 share the entry for 512.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const auto key = std::make_tuple(fontName, pixelSize, text);
    if (auto it = lines_.find(key); it != lines_.end()) return it->second;
    TTF_Font* f = font(fontName, pixelSize);
    if (!f) return nullptr;
    // At 2048 lines the whole cache goes, including pictures handed out earlier; a hit above frees
    // nothing.
    if (lines_.size() >= kMaxLines) {
        for (auto& [k, s] : lines_) SDL_FreeSurface(s);
        lines_.clear();
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = toRgba(rendered);
    SDL_FreeSurface(rendered);
    lines_[key] = rgba;
    return rgba;
}

}  // namespace engine
