/*
 * Walks a scene's node tree and paints it onto a canvas. The walk carries transform, opacity and
 * colour down from parent to child, and at each node draws the children with negative z order,
 * then the node itself, then the other children. What a node draws depends on a tag for its class,
 * and the drawing helpers end in canvas fills and image draws. Each placement is composed as
 * viewport, then world, then local, with design points running upwards and pixels downwards. A
 * transition leaves this path: both of its scenes are rendered to canvases of their own by a
 * nested renderer and then mixed according to the progress.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Layout.h"
#include "engine/LoadingBar.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/TextField.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "engine/sdl/FontStore.h"
#include "engine/sdl/ImageStore.h"

namespace engine {

// The tag drawOwn switches on. Its static_casts rely on kindOf giving a tag only after the
// matching dynamic_cast succeeded, so a new kind needs both a test there and a case in drawOwn.
enum class SdlRenderer::Kind {
    Plain,
    Sprite,
    LayerColor,
    Label,
    Text,
    TextField,
    Button,
    ImageView,
    TextAtlas,
    LoadingBar,
    Slider,
    Layout,
    Transition
};

namespace {

// Treats bytes as fractions of 255, rounding down: 255 leaves the other value as it is, and 128 by
// 128 gives 64. The product is computed as int, so it cannot overflow.
uint8_t mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}
Color3B mul(Color3B a, Color3B b) {
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)};
}

// The six numbers are a, b, c, d, tx, ty, with x' = a*x + c*y + tx and y' = b*x + d*y + ty.
AffineTransform translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}
AffineTransform scale(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}
// Maps the unit square onto a rectangle.
AffineTransform unitTo(Rect r) {
    return {r.size.width, 0, 0, r.size.height, r.origin.x, r.origin.y};
}

// Where a sheet frame's pixels land in a node's space when its original (untrimmed) picture is
// stretched over `area`; `src` receives the frame's pixels in the sheet.
AffineTransform frameToNode(const SpriteFrame& frame, bool flipX, bool flipY, Rect area, PixelRect& src) {
    const Rect r = frame.getRect();
    const Size original = frame.getOriginalSize();
    const float rw = r.size.width, rh = r.size.height, rx = r.origin.x, ry = r.origin.y;
    // The trimmed rectangle inside the original picture, y upwards.
    const float x0 = (original.width - rw) / 2 + frame.getOffset().x;
    // The offset runs from the middle of the original to the middle of the trimmed part: a 60x40
    // part of a 100x80 original with offset (5, -10) starts at (25, 10).
    const float y0 = (original.height - rh) / 2 + frame.getOffset().y;
    AffineTransform place;
    if (frame.isRotated()) {
        // The picture lies turned a quarter clockwise in the sheet: sheet x runs up the picture,
        // sheet y along it.
        place = {0, 1, 1, 0, x0 - ry, y0 - rx};
        // Width and height change places in the sheet: a 60x40 frame at (10, 20) covers x 10 to 50
        // and y 20 to 80. Its corner (10, 20) lands on (x0, y0), the lower left of the trimmed
        // part.
        src = {int(std::lround(rx)), int(std::lround(ry)), int(std::lround(rx + rh)),
               int(std::lround(ry + rw))};
    } else {
        // Sheet rows run downwards, so row ry lands on the upper edge y0 + rh and row ry + rh on
        // y0.
        place = {1, 0, 0, -1, x0 - rx, y0 + rh + ry};
        src = {int(std::lround(rx)), int(std::lround(ry)), int(std::lround(rx + rw)),
               int(std::lround(ry + rh))};
    }
    // Mirrors within the original size, not the trimmed one, so the trimmed margins change sides
    // too: in a 100 wide original, a part from 25 to 85 moves to 15 to 75.
    const AffineTransform flip = {
        flipX ? -1.0f : 1.0f,          0, 0, flipY ? -1.0f : 1.0f, flipX ? original.width : 0.0f,
        flipY ? original.height : 0.0f};
    // Divides by the original size, so callers must have checked the frame with drawable first.
    const AffineTransform fit =
        translate(area.origin.x, area.origin.y)
            .concat(scale(area.size.width / original.width, area.size.height / original.height));
    // The rightmost transform applies first: sheet to original picture, then the mirror, then the
    // stretch onto the area.
    return fit.concat(flip).concat(place);
}

// Node::nodeToParentTransform without the sine and cosine of unturned nodes, which most are.
AffineTransform toParent(const Node& node) {
    // The short form below must give the same result as nodeToParentTransform for a rotation of
    // zero; a change in one needs the other changed as well.
    if (node.getRotation() != 0) return node.nodeToParentTransform();
    const Vec2 p = node.getPosition();
    const float sx = node.getScaleX(), sy = node.getScaleY();
    // With the anchor ignored, the position is the node's lower left corner.
    if (node.isIgnoreAnchorPointForPosition()) return {sx, 0, 0, sy, p.x, p.y};
    const Vec2 a = node.getAnchorPoint();
    const Size s = node.getContentSize();
    // The anchor point lands on the position: at (100, 50) with scale 2, size 40x20 and anchor
    // (0.5, 0.5), the corner lies at (60, 30).
    return {sx, 0, 0, sy, p.x - sx * a.x * s.width, p.y - sy * a.y * s.height};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs one step past the end so that the last line is stored without a closing newline. An
    // empty text gives one empty line, which drawText takes as no text, and "a\n" gives "a" and an
    // empty line.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n')
            lines.push_back(text.substr(start, i - start)), start = i + 1;
    return lines;
}

// Guards the divisions in frameToNode as well as empty source rectangles.
bool drawable(const SpriteFrame& frame) {
    const Rect r = frame.getRect();
    const Size o = frame.getOriginalSize();
    return r.size.width > 0 && r.size.height > 0 && o.width > 0 && o.height > 0;
}

}  // namespace

// The viewport is worked out here from the canvas size, and renderFrame does not refresh it.
// drawTransition replaces it in its nested renderer.
SdlRenderer::SdlRenderer(Canvas& canvas, Size designSize)
    : canvas_(canvas),
      design_(designSize),
      view_(screenViewport(designSize, canvas.width(), canvas.height())) {}

SdlRenderer::~SdlRenderer() = default;

// Scales each axis on its own, so other proportions stretch the picture. A 568x320 design on
// 1136x640 pixels doubles both axes: (0, 0) goes to pixel (0, 640) and (568, 320) to (1136, 0). A
// design side of zero or less uses a scale of 1.
AffineTransform SdlRenderer::screenViewport(Size design, int w, int h) {
    const float sx = design.width > 0 ? float(w) / design.width : 1.0f;
    const float sy = design.height > 0 ? float(h) / design.height : 1.0f;
    return {sx, 0, 0, -sy, 0, float(h)};
}

void SdlRenderer::renderFrame(Scene& scene) {
    canvas_.clear({0, 0, 0, 255});
    visit(scene, AffineTransform(), 255, Color3B{});
}

// Remembers the answer by the address of the type's type_info, so the chain of casts runs once for
// each address. Should one class have two such addresses, it merely gets two entries with the same
// kind.
SdlRenderer::Kind SdlRenderer::kindOf(const Node& node) {
    const std::type_info* type = &typeid(node);
    for (const auto& [known, kind] : kinds_)
        if (known == type) return kind;
    // Most derived first: a button is a widget, a colour layer a layer.
    Kind k = Kind::Plain;
    if (dynamic_cast<const TransitionScene*>(&node))
        k = Kind::Transition;
    else if (dynamic_cast<const Sprite*>(&node))
        k = Kind::Sprite;
    else if (dynamic_cast<const LayerColor*>(&node))
        k = Kind::LayerColor;
    else if (dynamic_cast<const Label*>(&node))
        k = Kind::Label;
    else if (dynamic_cast<const Text*>(&node))
        k = Kind::Text;
    else if (dynamic_cast<const TextField*>(&node))
        k = Kind::TextField;
    else if (dynamic_cast<const Button*>(&node))
        k = Kind::Button;
    else if (dynamic_cast<const ImageView*>(&node))
        k = Kind::ImageView;
    else if (dynamic_cast<const TextAtlas*>(&node))
        k = Kind::TextAtlas;
    else if (dynamic_cast<const LoadingBar*>(&node))
        k = Kind::LoadingBar;
    else if (dynamic_cast<const Slider*>(&node))
        k = Kind::Slider;
    else if (dynamic_cast<const Layout*>(&node))
        k = Kind::Layout;
    kinds_.emplace_back(type, k);
    return k;
}

// The opacity and colour computed here are both what the node draws with and what its children
// inherit.
void SdlRenderer::visit(Node& node, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                        Color3B parentColor) {
    // A hidden node hides its whole subtree.
    if (!node.isVisible()) return;
    const AffineTransform toWorld = parentToWorld.concat(toParent(node));
    // Half opacity inside half opacity gives 64. With cascading off, the node's own value stands,
    // and its children start again from that.
    const uint8_t opacity =
        node.isCascadeOpacityEnabled() ? mul(node.getOpacity(), parentOpacity) : node.getOpacity();
    const Color3B color = node.isCascadeColorEnabled() ? mul(node.getColor(), parentColor) : node.getColor();
    const Kind kind = kindOf(node);
    // A transition draws its two scenes itself, so its children and its draw method are not
    // visited here.
    if (kind == Kind::Transition) {
        drawTransition(static_cast<TransitionScene&>(node));
        return;
    }
    const auto& children = node.getChildren();
    const bool clips = kind == Kind::Layout && static_cast<const Layout&>(node).isClippingEnabled();
    // The clip holds for the layout's own background and all its children until the matching
    // popClip. It is an upright pixel rectangle, so a turned layout clips to its bounding box.
    if (clips) canvas_.pushClip(pixelBounds(toWorld, node.getContentSize()));
    // Both loops share i, and the first stops at the first child whose z order is not negative.
    // This relies on the children being sorted by z order.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        visit(*children[i], toWorld, opacity, color);
    drawOwn(node, kind, toWorld, opacity, color);
    // The node's own drawing hook comes above its built-in picture and below the children of z
    // order 0 and up.
    node.draw(*this, toWorld, opacity, color);
    for (; i < children.size(); ++i) visit(*children[i], toWorld, opacity, color);
    if (clips) canvas_.popClip();
}

// All four corners are needed, because the viewport turns y over and a rotation or negative scale
// can make any of them the extreme one. The result is left, top, right, bottom in whole pixels.
PixelRect SdlRenderer::pixelBounds(const AffineTransform& toWorld, Size s) const {
    const AffineTransform t = view_.concat(toWorld);
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                       t.apply({s.width, s.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p)
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
}

void SdlRenderer::fillRect(const AffineTransform& toWorld, Rect area, Color4B color) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    // From right to left: the unit square onto the area, the area into the world, the world onto
    // pixels.
    canvas_.fill(view_.concat(toWorld).concat(unitTo(area)), color);
}

// px is in the picture's pixels with y downwards, area in the node's points with y upwards. The
// source is stretched to fill the area, each axis on its own.
void SdlRenderer::drawPicture(const Texture2D* picture, Rect px, const AffineTransform& toWorld, Rect area,
                              uint8_t opacity, Color3B color) {
    SDL_Surface* pixels = ImageStore::instance().pixelsOf(picture);
    if (!pixels || px.size.width <= 0 || px.size.height <= 0) return;
    // Source pixel (u, v), v downwards, onto the area, y upwards.
    const float sx = area.size.width / px.size.width, sy = area.size.height / px.size.height;
    // Source row px.origin.y lands on the area's upper edge. For a 64x32 piece at (0, 32) on a
    // 128x64 area the scale is 2 and the last term 128, so row 32 gives 64 and row 64 gives 0.
    const AffineTransform place = {
        sx, 0, 0, -sy, area.origin.x - px.origin.x * sx, area.origin.y + area.size.height + px.origin.y * sy};
    const PixelRect src{int(std::lround(px.minX())), int(std::lround(px.minY())), int(std::lround(px.maxX())),
                        int(std::lround(px.maxY()))};
    canvas_.drawImage(*pixels, src, view_.concat(toWorld).concat(place), color, opacity);
}

void SdlRenderer::drawFrame(const SpriteFrame& frame, bool flipX, bool flipY, const AffineTransform& toWorld,
                            Rect area, uint8_t opacity, Color3B color) {
    SDL_Surface* pixels =
        ImageStore::instance().pixelsOf(TextureCache::instance().addImage(frame.getTextureName()));
    if (!pixels || !drawable(frame)) return;
    PixelRect src;
    const AffineTransform place = frameToNode(frame, flipX, flipY, area, src);
    canvas_.drawImage(*pixels, src, view_.concat(toWorld).concat(place), color, opacity);
}

// A sprite frame of that name wins over an image file. An area without size is replaced by the
// picture's natural size at the node's origin.
void SdlRenderer::drawNamedPicture(const std::string& name, const AffineTransform& toWorld, Rect area,
                                   uint8_t opacity, Color3B color) {
    if (name.empty()) return;
    if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name)) {
        if (area.size.width <= 0 || area.size.height <= 0)
            area = Rect(0, 0, frame->getOriginalSize().width, frame->getOriginalSize().height);
        drawFrame(*frame, false, false, toWorld, area, opacity, color);
        return;
    }
    Texture2D* texture = TextureCache::instance().addImage(name);
    if (!texture) return;
    const Size s = texture->getContentSize();
    if (area.size.width <= 0 || area.size.height <= 0) area = Rect(0, 0, s.width, s.height);
    drawPicture(texture, Rect(0, 0, s.width, s.height), toWorld, area, opacity, color);
}

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& toWorld, uint8_t opacity,
                             Color3B color) {
    const SpriteFrame* frame = sprite.getSpriteFrame();
    // The sprite's own texture: for a picture made at run time it is not a file.
    SDL_Surface* pixels = ImageStore::instance().pixelsOf(sprite.getTexture());
    if (!frame || !pixels || !drawable(*frame)) return;
    // Drawn at the frame's untrimmed size whatever the node's content size is; any stretching
    // comes from the node's scale.
    const Size original = frame->getOriginalSize();
    PixelRect src;
    const AffineTransform place = frameToNode(*frame, sprite.isFlipX(), sprite.isFlipY(),
                                              Rect(0, 0, original.width, original.height), src);
    canvas_.drawImage(*pixels, src, view_.concat(toWorld).concat(place), color, opacity);
}

// An alignment of 1 means centre and 2 means right or bottom; other values mean left or top. The
// callers cast their enums straight to these numbers, so the order of the enumerators matters.
void SdlRenderer::drawText(const std::vector<std::string>& lines, const std::string& font, float size,
                           Size box, int hAlign, int vAlign, const AffineTransform& toWorld, uint8_t opacity,
                           Color3B color) {
    // No text at all draws nothing; empty lines among others still take their room.
    if (lines.empty() || (lines.size() == 1 && lines[0].empty()) || size <= 0) return;
    // The font needs a whole pixel size, while the line spacing keeps the exact one. A size such
    // as 0.3 would round to 0, hence the lower limit.
    const int px = std::max(1, int(std::lround(size)));
    const float lineHeight = size;
    const float total = lineHeight * float(lines.size());
    // Top of the first line: top, centre or bottom of the box.
    float top = box.height;
    // In a box 100 high, two lines of size 20 take 40: centred they start at 70, and at the bottom
    // at 40. Text taller than the box sticks out equally above and below.
    if (vAlign == 1) top = box.height - (box.height - total) / 2;
    if (vAlign == 2) top = total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* line = FontStore::instance().renderLine(font, px, lines[i]);
        // A line that gives no picture still keeps its room, since the positions follow from i.
        if (!line) continue;
        const float w = float(line->w), h = float(line->h);
        float x = 0;
        // Negative when the line is wider than the box; the text then sticks out on both sides, as
        // nothing clips it here.
        if (hAlign == 1) x = (box.width - w) / 2;
        if (hAlign == 2) x = box.width - w;
        // The rendered line is a little taller than the font size: centre it on its line.
        const float lineTop = top - lineHeight * float(i) + (h - lineHeight) / 2;
        // Picture rows run down from lineTop. With size 20 and a picture 24 high, it reaches 2
        // above the line and 2 below it.
        const AffineTransform place = {1, 0, 0, -1, x, lineTop};
        canvas_.drawImage(*line, {0, 0, line->w, line->h}, view_.concat(toWorld).concat(place), color,
                          opacity);
    }
}

// Draws one line made of three pieces: the text before the caret, the composition and the text
// after the caret. Each piece is placed by the measured width of what precedes it.
void SdlRenderer::drawTextField(const TextField& field, const AffineTransform& toWorld, uint8_t opacity,
                                Color3B color) {
    const Size box = field.getContentSize();
    const float size = field.getFontSize();
    if (box.width <= 0 || box.height <= 0 || size <= 0) return;
    const int px = std::max(1, int(std::lround(size)));
    const TextField::Shown shown = field.getShown();
    FontStore& fonts = FontStore::instance();
    // Measures by rendering the text; an empty text, or one that gives no picture, counts as 0
    // wide.
    auto widthOf = [&](const std::string& text) {
        SDL_Surface* line = text.empty() ? nullptr : fonts.renderLine(field.getFontName(), px, text);
        return line ? float(line->w) : 0.0f;
    };
    // Limited to a quarter of the box, so that at least half the width is left for text in a
    // narrow field.
    const float margin = std::min(size * 0.25f, box.width / 4);
    // The caret stands behind the composition, not in front of it.
    const float caretX = widthOf(shown.beforeCaret + shown.composition);
    // A text longer than the field slides left so that the caret stays in view.
    const float shift = std::max(0.0f, caretX - (box.width - 2 * margin));
    // With a box 100 wide, margin 5 and the caret at 120, the shift is 30 and the text starts at
    // -25. The caret then stands at 95, one margin from the right edge.
    const float x0 = margin - shift;
    const float top = box.height / 2 + size / 2;
    // Cuts off the text that slid out of the box. The matching popClip is at the end, so a return
    // added in between would leave the clip in force.
    canvas_.pushClip(pixelBounds(toWorld, box));
    auto put = [&](const std::string& text, float x, uint8_t alpha) {
        SDL_Surface* line = text.empty() ? nullptr : fonts.renderLine(field.getFontName(), px, text);
        if (!line) return;
        const AffineTransform place = {1, 0, 0, -1, x, top + (float(line->h) - size) / 2};
        canvas_.drawImage(*line, {0, 0, line->w, line->h}, view_.concat(toWorld).concat(place), color, alpha);
    };
    // The placeholder is a hint, drawn fainter than typed text.
    const uint8_t textAlpha = shown.placeholder ? mul(opacity, 128) : opacity;
    const float beforeWidth = widthOf(shown.beforeCaret);
    put(shown.beforeCaret, x0, textAlpha);
    // Uses the full opacity, because the composition is real input even when the rest is drawn
    // faint.
    put(shown.composition, x0 + beforeWidth, opacity);
    put(shown.afterCaret, x0 + caretX, textAlpha);
    const Color4B ink{color.r, color.g, color.b, opacity};
    // top - size is the lower edge of the line, so the underline lies in the two points beneath
    // it.
    if (!shown.composition.empty())  // underlined while the input method composes it
        fillRect(toWorld, Rect(x0 + beforeWidth, top - size - 2, caretX - beforeWidth, 2), ink);
    // The caret blinks twice a second while the field holds the keyboard.
    if (field.isAttachedWithIME() && Director::instance().getFrameCount() / 30 % 2 == 0)
        fillRect(toWorld, Rect(x0 + caretX, top - size, 2, size), ink);
    canvas_.popClip();
}

// Draws only the node's own picture, in its local space from (0, 0) to its content size; children
// and clipping for layouts are left to visit.
void SdlRenderer::drawOwn(Node& node, Kind kind, const AffineTransform& toWorld, uint8_t opacity,
                          Color3B color) {
    const Size size = node.getContentSize();
    const Rect whole(0, 0, size.width, size.height);
    switch (kind) {
        case Kind::Plain:
        // visit returns before it gets here with a transition.
        case Kind::Transition:
            return;
        case Kind::Sprite:
            drawSprite(static_cast<const Sprite&>(node), toWorld, opacity, color);
            return;
        case Kind::LayerColor:
            fillRect(toWorld, whole, {color.r, color.g, color.b, opacity});
            return;
        case Kind::Label: {
            const auto& label = static_cast<const Label&>(node);
            drawText(label.getLines(), label.getFontName(), label.getFontSize(), size,
                     static_cast<int>(label.getHorizontalAlignment()),
                     static_cast<int>(label.getVerticalAlignment()), toWorld, opacity, color);
            return;
        }
        case Kind::Text: {
            const auto& text = static_cast<const Text&>(node);
            drawText(linesOf(text.getString()), text.getFontName(), text.getFontSize(), size,
                     static_cast<int>(text.getTextHorizontalAlignment()),
                     static_cast<int>(text.getTextVerticalAlignment()), toWorld, opacity, color);
            return;
        }
        case Kind::TextField:
            drawTextField(static_cast<const TextField&>(node), toWorld, opacity, color);
            return;
        case Kind::Button: {
            const auto& button = static_cast<const Button&>(node);
            drawNamedPicture(button.getCurrentTexture(), toWorld, whole, opacity, color);
            // The title lies over the picture, centred both ways, and its own colour is tinted by
            // the colour the node inherited.
            if (!button.getTitleText().empty())
                drawText(linesOf(button.getTitleText()), button.getTitleFontName(), button.getTitleFontSize(),
                         size, 1, 1, toWorld, opacity, mul(button.getTitleColor(), color));
            return;
        }
        case Kind::ImageView:
            drawNamedPicture(static_cast<const ImageView&>(node).getTextureFile(), toWorld, whole, opacity,
                             color);
            return;
        case Kind::TextAtlas: {
            const auto& atlas = static_cast<const TextAtlas&>(node);
            Texture2D* map = TextureCache::instance().addImage(atlas.getCharMapFile());
            const int iw = atlas.getItemWidth(), ih = atlas.getItemHeight();
            if (!map || iw <= 0 || ih <= 0) return;
            // Glyphs are cells counted row by row: a map 320 wide with items 32x32 has 10 columns,
            // so index 23 is column 3, row 2, at pixel (96, 64). At least one column is assumed,
            // as the index is divided by it.
            const int columns = std::max(1, int(map->getPixelsWide()) / iw);
            const auto glyphs = atlas.getGlyphIndices();
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                // A glyph without a cell leaves a gap, because the next one is placed by i; the
                // same goes for cells beyond the lower edge of the map.
                if (glyphs[i] < 0) continue;
                const Rect px(float(glyphs[i] % columns * iw), float(glyphs[i] / columns * ih), float(iw),
                              float(ih));
                if (px.maxY() > float(map->getPixelsHigh())) continue;
                drawPicture(map, px, toWorld, Rect(float(i) * float(iw), 0, float(iw), float(ih)), opacity,
                            color);
            }
            return;
        }
        case Kind::LoadingBar: {
            const auto& bar = static_cast<const LoadingBar&>(node);
            // pixelBounds takes only a size, so the rectangle's origin is moved into the transform
            // below.
            const Rect filled = bar.getFilledRect();
            if (filled.size.width <= 0 || size.width <= 0) return;
            // The picture is cut, not squeezed: the bar shows the part of it that the percentage covers.
            const PixelRect keep =
                pixelBounds(toWorld.concat(translate(filled.origin.x, filled.origin.y)), filled.size);
            canvas_.pushClip(keep);
            drawNamedPicture(bar.getTextureFile(), toWorld, whole, opacity, color);
            canvas_.popClip();
            return;
        }
        case Kind::Slider: {
            const auto& slider = static_cast<const Slider&>(node);
            drawNamedPicture(slider.getBarTexture(), toWorld, whole, opacity, color);
            // Also the centre of the ball: at 25 percent of a width of 200 it is 50. At 0 or 100
            // percent half of the ball sticks out past the bar.
            const float filled = size.width * float(slider.getPercent()) / 100.0f;
            if (filled > 0) {
                // Like the loading bar, the filled part is cut from its picture, not squeezed.
                canvas_.pushClip(pixelBounds(toWorld, Size(filled, size.height)));
                drawNamedPicture(slider.getProgressBarTexture(), toWorld, whole, opacity, color);
                canvas_.popClip();
            }
            // A highlighted slider shows the pressed ball whether or not it is bright.
            const std::string& ball = slider.isHighlighted() ? slider.getBallPressedTexture()
                                      : slider.isBright()    ? slider.getBallNormalTexture()
                                                             : slider.getBallDisabledTexture();
            // Looks the name up in the same order as drawNamedPicture, but needs the natural size
            // first to centre the ball on the end of the filled part.
            if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(ball)) {
                const Size b = frame->getOriginalSize();
                drawFrame(*frame, false, false, toWorld,
                          Rect(filled - b.width / 2, (size.height - b.height) / 2, b.width, b.height),
                          opacity, color);
            } else if (Texture2D* t = ball.empty() ? nullptr : TextureCache::instance().addImage(ball)) {
                const Size b = t->getContentSize();
                drawPicture(t, Rect(0, 0, b.width, b.height), toWorld,
                            Rect(filled - b.width / 2, (size.height - b.height) / 2, b.width, b.height),
                            opacity, color);
            }
            return;
        }
        case Kind::Layout: {
            const auto& layout = static_cast<const Layout&>(node);
            // Other colour types paint no colour here. The image comes afterwards and so covers
            // the colour.
            if (layout.getBackGroundColorType() == Layout::BackGroundColorType::Solid) {
                const Color3B c = mul(layout.getBackGroundColor(), color);
                fillRect(toWorld, whole, {c.r, c.g, c.b, mul(layout.getBackGroundColorOpacity(), opacity)});
            }
            drawNamedPicture(layout.getBackGroundImage(), toWorld, whole, opacity, color);
            return;
        }
    }
}

namespace {

// A transform of a whole-screen picture about the screen centre, in pixels.
AffineTransform aboutCentre(int w, int h, float sx, float sy, float degrees, float dx, float dy) {
    // Read from right to left: the centre is moved to the origin, the picture scaled, turned and
    // moved back with the offset. Pixels run downwards, so positive degrees turn clockwise and a
    // positive dy moves down.
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const AffineTransform rotate = {cs, sn, -sn, cs, 0, 0};
    return translate(float(w) / 2 + dx, float(h) / 2 + dy)
        .concat(rotate)
        .concat(scale(sx, sy))
        .concat(translate(-float(w) / 2, -float(h) / 2));
}

// The grid of the tile and row fades; on 1200x800 pixels each tile is 100x100.
constexpr int kTileColumns = 12, kTileRows = 8;

}  // namespace

// Renders each scene to a full picture first, so the effects below only have to scale, move, fade
// or mask two flat images. The old scene is a, the new one b.
void SdlRenderer::drawTransition(TransitionScene& transition) {
    Scene* out = transition.getOutScene();
    Scene* in = transition.getInScene();
    if (transitionDepth_ > 0) {
        // A transition inside a transition shows its new scene only.
        if (in) visit(*in, AffineTransform(), 255, Color3B{});
        return;
    }
    const int w = canvas_.width(), h = canvas_.height();
    auto render = [&](std::unique_ptr<Canvas>& target, Scene* scene) -> SDL_Surface* {
        if (!scene) return nullptr;
        // The canvases are members and are kept from frame to frame; a new one is made only when
        // the size differs.
        if (!target || target->width() != w || target->height() != h) target = std::make_unique<Canvas>(w, h);
        SdlRenderer sub(*target, design_);
        // With the same viewport both pictures match this canvas pixel for pixel, so they can be
        // laid on it unscaled.
        sub.setViewport(view_);
        // Makes a transition found inside the scene take the short way above, which bounds the
        // nesting.
        sub.transitionDepth_ = transitionDepth_ + 1;
        sub.renderFrame(*scene);
        return target->surface();
    };
    SDL_Surface* a = render(outgoing_, out);
    SDL_Surface* b = render(incoming_, in);
    const float p = transition.progress();
    const float pi = std::numbers::pi_v<float>;
    const PixelRect all{0, 0, w, h};
    const Color3B white{};
    // A scene that does not exist has no picture and is skipped. Adding 0.5 rounds to the nearest
    // byte: an alpha of 0.5 becomes 128.
    auto put = [&](SDL_Surface* s, const AffineTransform& t, float alpha = 1.0f) {
        if (s)
            canvas_.drawImage(*s, all, t, white,
                              static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f));
    };
    // Draws only the pixels for which keep returns true. The picture is not moved, so x and y are
    // screen pixels, with y downwards.
    auto putMasked = [&](SDL_Surface* s, const std::function<bool(int, int)>& keep) {
        if (s) canvas_.drawImageMasked(*s, all, AffineTransform(), white, 255, keep);
    };
    const AffineTransform still;
    // The tile a pixel lies in, and its distance (0..1) along a diagonal or a column.
    auto tileOf = [&](int x, int y, float& cx, float& cy) {
        // The integer division gives each pixel of a tile the same value, the tile's centre, so a
        // tile vanishes as a whole. At w = 1200, x = 250 lies in tile 2 and gives 2.5 / 12, about
        // 0.21.
        cx = (float(x * kTileColumns / w) + 0.5f) / kTileColumns;
        cy = (float(y * kTileRows / h) + 0.5f) / kTileRows;
    };
    auto flip = [&](bool horizontal, float turn, float zoom) {
        // First half: the old scene turns away; second half: the new one turns in.
        const float c = std::fabs(std::cos(pi * p));
        // The zoom and the tilt follow a sine that is 0 at both ends and 1 in the middle, so each
        // scene stands straight and full size when it is alone. A zoom of 0.5 halves the picture
        // at the midpoint.
        const float z = 1.0f - zoom * std::sin(pi * p);
        const float sx = horizontal ? c * z : z, sy = horizontal ? z : c * z;
        // The pictures change over at p = 0.5, where the cosine is 0 and the picture is squeezed
        // to nothing, so the swap is not seen.
        put(p < 0.5f ? a : b, aboutCentre(w, h, sx, sy, turn * std::sin(pi * p), 0, 0));
    };

    canvas_.clear({0, 0, 0, 255});
    switch (transition.kind()) {
        case TransitionKind::FadeBlack:
            // At p = 0.25 the old scene is at half strength; at 0.5 neither shows and the cleared
            // black remains.
            if (p < 0.5f)
                put(a, still, 1.0f - 2.0f * p);
            else
                put(b, still, 2.0f * p - 1.0f);
            break;
        case TransitionKind::TilesFadeTopRight:
        case TransitionKind::TilesFadeBottomLeft: {
            const bool fromTopRight = transition.kind() == TransitionKind::TilesFadeTopRight;
            put(b, still);
            putMasked(a, [&](int x, int y) {
                float cx, cy;
                tileOf(x, y, cx, cy);
                // The distance is smallest in the starting corner: the top right tile has (0.042 +
                // 0.063) / 2, about 0.05, so the old scene leaves it first.
                const float d = fromTopRight ? ((1 - cx) + cy) / 2 : (cx + (1 - cy)) / 2;
                return d >= p;
            });
            break;
        }
        case TransitionKind::RowsFadeUp:
        case TransitionKind::RowsFadeDown: {
            const bool up = transition.kind() == TransitionKind::RowsFadeUp;
            put(b, still);
            putMasked(a, [&](int x, int y) {
                float cx, cy;
                tileOf(x, y, cx, cy);
                // cy grows downwards, so with up the bottom row has the smallest value and is the
                // first to go.
                return (up ? 1 - cy : cy) >= p;
            });
            break;
        }
        case TransitionKind::FlipAngularLeft:
            flip(true, 15, 0);
            break;
        case TransitionKind::FlipAngularRight:
            flip(true, -15, 0);
            break;
        // Left and right are drawn alike, because the squeeze is symmetric about the centre.
        case TransitionKind::FlipXLeft:
        case TransitionKind::FlipXRight:
            flip(true, 0, 0);
            break;
        case TransitionKind::FlipYUp:
        case TransitionKind::FlipYDown:
            flip(false, 0, 0);
            break;
        case TransitionKind::ZoomFlipAngularLeft:
            flip(true, 15, 0.5f);
            break;
        case TransitionKind::ZoomFlipAngularRight:
            flip(true, -15, 0.5f);
            break;
        case TransitionKind::ZoomFlipXLeft:
        case TransitionKind::ZoomFlipXRight:
            flip(true, 0, 0.5f);
            break;
        case TransitionKind::ZoomFlipYUp:
        case TransitionKind::ZoomFlipYDown:
            flip(false, 0, 0.5f);
            break;
        case TransitionKind::JumpZoom: {
            // Two arcs, touching zero at the start, the middle and the end, with peaks at 0.25 and
            // 0.75: on 800 pixels each hop is 120 high. The old scene shrinks to half size and the
            // new one grows from half, so they change over at equal size.
            const float hop = std::fabs(std::sin(2 * pi * p)) * float(h) * 0.15f;
            if (p < 0.5f)
                put(a, aboutCentre(w, h, 1 - p, 1 - p, 0, 0, -hop));
            else
                put(b, aboutCentre(w, h, p, p, 0, 0, -hop));
            break;
        }
        case TransitionKind::MoveInBottom:
            // Pixels run downwards, so a positive offset starts the new scene below the screen; it
            // slides to 0 as p reaches 1.
            put(a, still), put(b, translate(0, (1 - p) * float(h)));
            break;
        case TransitionKind::MoveInTop:
            put(a, still), put(b, translate(0, -(1 - p) * float(h)));
            break;
        case TransitionKind::MoveInLeft:
            put(a, still), put(b, translate(-(1 - p) * float(w), 0));
            break;
        case TransitionKind::MoveInRight:
            put(a, still), put(b, translate((1 - p) * float(w), 0));
            break;
        case TransitionKind::PageTurnForward:
            put(a, still);
            // A straight edge moves in from the right: at p = 0.25 and 1200 pixels the new scene
            // covers x from 900 on.
            putMasked(b, [&](int x, int) { return float(x) >= float(w) * (1 - p); });
            break;
        case TransitionKind::PageTurnBackward:
            put(a, still);
            putMasked(b, [&](int x, int) { return float(x) < float(w) * p; });
            break;
        case TransitionKind::ProgressPlain:
            // The old scene stays at full strength underneath, so no black shows through during
            // the blend.
            put(a, still), put(b, still, p);
            break;
        case TransitionKind::ProgressHorizontal:
            put(a, still);
            putMasked(b, [&](int x, int) { return float(x) < float(w) * p; });
            break;
        case TransitionKind::ProgressVertical:
            put(a, still);
            // Uncovers from the bottom up: at p = 0.25 and 800 pixels, rows 600 and below show the
            // new scene.
            putMasked(b, [&](int, int y) { return float(y) >= float(h) * (1 - p); });
            break;
        case TransitionKind::ProgressInOut:
            put(a, still);
            putMasked(b, [&](int x, int y) {
                // A box that grows from the centre: at p = 0.5 and 1200 pixels it spans x from 300
                // to 900, and at 1 the whole screen.
                return std::fabs(float(x) - float(w) / 2) <= float(w) * p / 2 &&
                       std::fabs(float(y) - float(h) / 2) <= float(h) * p / 2;
            });
            break;
        case TransitionKind::ProgressOutIn:
            put(b, still);
            putMasked(a, [&](int x, int y) {
                // The old scene survives in a shrinking box. The comparison is strict so that at p
                // = 1 not even the centre pixel is left.
                return std::fabs(float(x) - float(w) / 2) < float(w) * (1 - p) / 2 &&
                       std::fabs(float(y) - float(h) / 2) < float(h) * (1 - p) / 2;
            });
            break;
        case TransitionKind::ProgressRadialCCW:
        case TransitionKind::ProgressRadialCW: {
            const bool clockwise = transition.kind() == TransitionKind::ProgressRadialCW;
            put(a, still);
            putMasked(b, [&](int x, int y) {
                // The angle from twelve o'clock, 0..1 of a turn.
                float turn = std::atan2(float(x) - float(w) / 2, float(h) / 2 - float(y)) / (2 * pi);
                // atan2 gives half a turn either way from twelve o'clock, positive to the right.
                // Nine o'clock is -0.25, which becomes 0.75 clockwise, or 0.25 counterclockwise
                // after the change of sign.
                if (!clockwise) turn = -turn;
                if (turn < 0) turn += 1;
                return turn < p;
            });
            break;
        }
        case TransitionKind::RotoZoom:
            // The old scene makes one full turn while it shrinks to nothing, being at half size
            // and 180 degrees at p = 0.25. The new one grows from nothing while its angle runs
            // from 360 back to 0, so it ends upright.
            if (p < 0.5f)
                put(a, aboutCentre(w, h, 1 - 2 * p, 1 - 2 * p, 720 * p, 0, 0));
            else
                put(b, aboutCentre(w, h, 2 * p - 1, 2 * p - 1, 720 * (1 - p), 0, 0));
            break;
    }
}

}  // namespace engine
