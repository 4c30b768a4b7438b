/*
 * Draws pictures and flat colours in software onto an RGBA surface with straight alpha. The
 * drawing calls all end in blit, which inverts the transform and walks canvas pixels, looking up
 * the nearest texel for each, so scaling and rotation leave no holes. The top of the clip stack
 * bounds the rows and columns before a pixel is written. Sources are read as four bytes per pixel
 * in the order R, G, B, A, whatever their format field says, so they must already have that
 * layout.
 */
#include "engine/sdl/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Rounds to nearest for factors of 0 to 255: 200 * 200 gives 157 where plain division gives 156. A
// factor of 255 changes nothing.
inline uint8_t mul255(int a, int b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// Source over destination, both with straight alpha.
inline void blend(uint8_t* d, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) {
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b),
        d[3] = 255;
        return;
    }
    const int da = d[3];
    const int inv = 255 - a;
    // An opaque pixel stays opaque, so its alpha is left alone and the divisor is a plain 255.
    if (da == 255) {
        d[0] = static_cast<uint8_t>((r * a + d[0] * inv + 127) / 255);
        d[1] = static_cast<uint8_t>((g * a + d[1] * inv + 127) / 255);
        d[2] = static_cast<uint8_t>((b * a + d[2] * inv + 127) / 255);
        return;
    }
    // Over a see-through pixel the colours mix by their weights in the result.
    const int wd = da * inv;      // destination weight, scaled by 255
    // At least 255, since a is 1 or more here, so the divisions hold even over an empty pixel.
    // Example: a = 128 over da = 128 gives wd = 16256 and wt = 48896, an alpha of 192.
    const int wt = a * 255 + wd;  // total weight, = outAlpha * 255
    d[0] = static_cast<uint8_t>((r * a * 255 + d[0] * wd + wt / 2) / wt);
    d[1] = static_cast<uint8_t>((g * a * 255 + d[1] * wd + wt / 2) / wt);
    d[2] = static_cast<uint8_t>((b * a * 255 + d[2] * wd + wt / 2) / wt);
    d[3] = static_cast<uint8_t>((wt + 127) / 255);
}

// The pixel-centre columns of a row for which lo <= k * x + c < hi, as [from, to).
void spanOf(float k, float c, float lo, float hi, float& from, float& to) {
    // The value hardly changes along the row, so the whole row is in or out. The range 1 to 0
    // stays empty through a second call, which can only narrow it.
    if (std::fabs(k) < 1e-9f) {
        if (c < lo || c >= hi) from = 1, to = 0;
        return;
    }
    float a = (lo - c) / k, b = (hi - c) / k;
    // A negative k (a mirrored picture) swaps the ends: k = -1, c = 10 and the range 0 to 4 give
    // 10 and 6, sorted to 6 and 10.
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    // Rectangles that do not meet give an end below its start; blit's loops then run zero times.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (!surface_) {
        // Out of memory: a canvas of one pixel keeps every caller's arithmetic valid.
        width_ = height_ = 1;
        // If this fails too, surface_ stays null, which is why the drawing and reading methods
        // test it.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    }
    // The whole canvas is the bottom entry and popClip never removes it, so clips_.back() is valid
    // at all times.
    clips_.push_back({0, 0, width_, height_});
    clear({0, 0, 0, 0});
}

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
}

uint8_t* Canvas::pixels() const {
    return surface_ ? static_cast<uint8_t*>(surface_->pixels) : nullptr;
}
int Canvas::pitch() const {
    return surface_ ? surface_->pitch : 0;
}

void Canvas::clear(Color4B c) {
    // Overwrites the pixels, alpha included, without blending and without regard to the clip
    // stack.
    if (surface_) SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
}

Color4B Canvas::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = pixels() + y * pitch() + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::pushClip(PixelRect rect) {
    // Cut to the current clip, so a nested clip can shrink the drawable area but never widen it.
    clips_.push_back(clips_.back().intersect(rect));
}

void Canvas::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

void Canvas::fill(const AffineTransform& toPixels, Color4B color) {
    // A one-texel white picture stretched over the unit square, tinted.
    static const uint8_t white[4] = {255, 255, 255, 255};
    // A bare struct on the stack, not made by SDL and not to be freed. Its format is null, so blit
    // may use only w, h, pitch and pixels.
    SDL_Surface texel{};
    texel.w = texel.h = 1;
    texel.pitch = 4;
    texel.pixels = const_cast<uint8_t*>(white);
    const AffineTransform unit = toPixels;
    blit(texel, {0, 0, 1, 1}, unit, {color.r, color.g, color.b}, color.a, nullptr);
}

void Canvas::drawImage(const SDL_Surface& source, PixelRect sourceRect, const AffineTransform& toPixels,
                       Color3B tint, uint8_t alpha) {
    blit(source, sourceRect, toPixels, tint, alpha, nullptr);
}

void Canvas::drawImageMasked(const SDL_Surface& source, PixelRect sourceRect, const AffineTransform& toPixels,
                             Color3B tint, uint8_t alpha, const std::function<bool(int, int)>& keep) {
    // The mask is asked with canvas pixel coordinates, not texel ones, and must hold a callable
    // function.
    blit(source, sourceRect, toPixels, tint, alpha, &keep);
}

void Canvas::blit(const SDL_Surface& source, PixelRect src, const AffineTransform& t, Color3B tint,
                  uint8_t alpha, const std::function<bool(int, int)>* keep) {
    if (!surface_ || alpha == 0) return;
    src = src.intersect({0, 0, source.w, source.h});
    if (src.empty() || !source.pixels) return;
    const float det = t.a * t.d - t.b * t.c;
    // A picture squashed to a line or a point has no inverse and covers no area.
    if (std::fabs(det) < 1e-12f) return;
    const AffineTransform inv = t.inverse();

    // Rows covered by the four corners, inside the clip.
    const Vec2 corners[4] = {t.apply({float(src.x0), float(src.y0)}), t.apply({float(src.x1), float(src.y0)}),
                             t.apply({float(src.x0), float(src.y1)}),
                             t.apply({float(src.x1), float(src.y1)})};
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    const PixelRect clip = clips_.back();
    // Rounded outwards: 2.6 to 5.2 gives rows 2 to 5. A row whose centre misses the picture, such
    // as row 2 at 2.5, is dropped by spanOf.
    const int yFrom = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    const int yTo = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
    const bool plain = tint == Color3B{255, 255, 255};
    const uint8_t* srcPixels = static_cast<const uint8_t*>(source.pixels);
    // A single texel (colour fills) needs no sampling.
    const bool solid = src.x1 - src.x0 == 1 && src.y1 - src.y0 == 1;
    const uint8_t* only = srcPixels + src.y0 * source.pitch + 4 * src.x0;
    const int solidA = mul255(only[3], alpha);
    const int solidR = mul255(only[0], tint.r), solidG = mul255(only[1], tint.g),
              solidB = mul255(only[2], tint.b);
    uint32_t solidWord = 0;
    {
        // Built byte by byte in memory order, so the word is right on either endianness. Alpha is
        // a fixed 255 because the word is used only when solidA is 255.
        const uint8_t bytes[4] = {uint8_t(solidR), uint8_t(solidG), uint8_t(solidB), 255};
        std::memcpy(&solidWord, bytes, 4);
    }
    if (solid && solidA == 0) return;

    for (int y = yFrom; y < yTo; ++y) {
        const float py = y + 0.5f;
        // Along the row u = inv.a * x + cu and v = inv.b * x + cv.
        const float cu = inv.c * py + inv.tx, cv = inv.d * py + inv.ty;
        float from = float(clip.x0) + 0.5f, to = float(clip.x1) + 0.5f;
        // Both calls narrow the same from and to: first where u lies inside the source rectangle,
        // then where v does.
        spanOf(inv.a, cu, float(src.x0), float(src.x1), from, to);
        spanOf(inv.b, cv, float(src.y0), float(src.y1), from, to);
        if (!(from < to)) continue;
        // Column x has its centre at x + 0.5. From 2.3 the first column is 2; up to 5.5 the last
        // is 4, as the end is excluded. Pictures sharing an edge therefore do not both draw the
        // pixels along it.
        int xFrom = std::max(clip.x0, static_cast<int>(std::ceil(from - 0.5f)));
        int xTo = std::min(clip.x1, static_cast<int>(std::ceil(to - 0.5f)));
        if (xFrom >= xTo) continue;
        uint8_t* row = pixels() + y * pitch();
        if (solid) {
            if (!keep && solidA == 255) {
                uint32_t* out = reinterpret_cast<uint32_t*>(row) + xFrom;
                std::fill(out, out + (xTo - xFrom), solidWord);
                continue;
            }
            for (int x = xFrom; x < xTo; ++x)
                if (!keep || (*keep)(x, y)) blend(row + 4 * x, solidR, solidG, solidB, solidA);
            continue;
        }
        // With inv.b at 0 the whole row reads one source row, and with neutral tint and alpha
        // texels can be copied as they are.
        if (inv.a == 1.0f && inv.b == 0.0f && plain && alpha == 255 && !keep) {
            // One texel per pixel along the row, unscaled: the common case of backgrounds and
            // unscaled pictures.
            const int tv = std::clamp(static_cast<int>(cv), src.y0, src.y1 - 1);
            const int first = static_cast<int>(std::floor(float(xFrom) + 0.5f + cu));
            const uint8_t* s = srcPixels + tv * source.pitch;
            for (int x = xFrom; x < xTo; ++x) {
                // Float rounding can put the first or last texel one outside the rectangle; the
                // clamp keeps the read inside.
                const int tu = std::clamp(first + (x - xFrom), src.x0, src.x1 - 1);
                const uint8_t* t = s + 4 * tu;
                if (t[3] == 255)
                    std::memcpy(row + 4 * x, t, 4);
                else if (t[3] != 0)
                    blend(row + 4 * x, t[0], t[1], t[2], t[3]);
            }
            continue;
        }
        // Texel coordinates step by (inv.a, inv.b) along the row.
        float u = inv.a * (float(xFrom) + 0.5f) + cu, v = inv.b * (float(xFrom) + 0.5f) + cv;
        // Adding the steps gathers small rounding errors over a long row, which the clamps below
        // absorb at the edges.
        for (int x = xFrom; x < xTo; ++x, u += inv.a, v += inv.b) {
            // Truncation is the floor here: anything below the rectangle is clamped into it.
            const int tu = std::clamp(static_cast<int>(u), src.x0, src.x1 - 1);
            const int tv = std::clamp(static_cast<int>(v), src.y0, src.y1 - 1);
            const uint8_t* s = srcPixels + tv * source.pitch + 4 * tu;
            if (s[3] == 0) continue;
            const int a = alpha == 255 ? s[3] : mul255(s[3], alpha);
            // Asked only for texels that are not fully transparent, so the mask must not count on
            // a call for each covered pixel.
            if (keep && !(*keep)(x, y)) continue;
            if (plain)
                blend(row + 4 * x, s[0], s[1], s[2], a);
            else
                blend(row + 4 * x, mul255(s[0], tint.r), mul255(s[1], tint.g), mul255(s[2], tint.b), a);
        }
    }
}

}  // namespace engine
