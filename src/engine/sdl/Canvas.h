#pragma once
// A picture being drawn: RGBA pixels (bytes in the order red, green, blue, alpha, alpha not
// premultiplied) on an SDL surface, and the few operations every drawn element reduces to: a filled
// parallelogram and a picture placed by an affine transform, each blended over what is there and
// kept inside the current clipping rectangle. Pixel coordinates have their origin at the top left
// corner; a transform maps into them.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Surface;

namespace engine {

// A rectangle of whole pixels, right and bottom edges excluded.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
};

class Canvas {
public:
    // A transparent canvas; a size below 1 is taken as 1.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    uint8_t* pixels() const;
    int pitch() const;

    void clear(Color4B color);
    Color4B pixelAt(int x, int y) const;

    // Clipping: drawing stays inside the intersection of every rectangle pushed.
    void pushClip(PixelRect rect);
    void popClip();
    PixelRect clip() const { return clips_.back(); }

    // The unit square (0,0)-(1,1) mapped by `toPixels`, in one colour blended by its alpha.
    void fill(const AffineTransform& toPixels, Color4B color);
    // The pixels (sx, sy, sw, sh) of `source`, whose texel (u, v) (continuous, origin at the
    // top-left of the whole source) lands on toPixels(u, v). Each texel is tinted by `tint` and its
    // alpha scaled by `alpha`. Nearest texel, no filtering: what is drawn is what the picture holds.
    void drawImage(const SDL_Surface& source, PixelRect sourceRect, const AffineTransform& toPixels,
                   Color3B tint, uint8_t alpha);
    // The same, drawing only the pixels for which keep(x, y) holds (the wipes of scene transitions).
    void drawImageMasked(const SDL_Surface& source, PixelRect sourceRect, const AffineTransform& toPixels,
                         Color3B tint, uint8_t alpha, const std::function<bool(int, int)>& keep);

private:
    void blit(const SDL_Surface& source, PixelRect sourceRect, const AffineTransform& toPixels, Color3B tint,
              uint8_t alpha, const std::function<bool(int, int)>* keep);

    int width_, height_;
    SDL_Surface* surface_;
    std::vector<PixelRect> clips_;
};

}  // namespace engine
