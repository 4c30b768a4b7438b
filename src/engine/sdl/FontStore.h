#pragma once
// Text pictures for labels (SDL2_ttf). Every font family the game names is drawn with one CJK
// font, so Chinese, Traditional Chinese and English texts all show; a family that names a font
// file of the data folder (".ttf", ".ttc", ".otf") uses that file. A line is rendered once per
// font and size, white, and tinted when drawn. A font that cannot be opened draws nothing and is
// reported once on stderr.
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontStore {
public:
    static FontStore& instance();
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The font file used for every family that is not a file of its own.
    void setDefaultFontFile(const std::string& path);
    // White text with alpha on a transparent RGBA picture; null for empty text or a missing font.
    // The picture is owned by the store and stays valid until the next call.
    SDL_Surface* renderLine(const std::string& fontName, int pixelSize, const std::string& text);
    // Forgets open fonts and rendered lines (and the reports of missing fonts).
    void clear();

private:
    FontStore() = default;
    ~FontStore();
    TTF_Font* font(const std::string& fontName, int pixelSize);

    std::string defaultFile_ = kDefaultFontFile;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, std::string>, SDL_Surface*> lines_;
    std::set<std::string> reported_;
};

}  // namespace engine
