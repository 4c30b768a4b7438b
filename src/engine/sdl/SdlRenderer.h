#pragma once
// Draws the node tree the headless engine runs onto a canvas. The walk follows the engine's own
// rules (Node::visit): hidden nodes and their subtrees are skipped, children with a negative
// z-order come before their parent and the others after it, in z-order and then order of arrival,
// and opacity and colour pass down where a node cascades them. Each engine kind of node draws its
// own content: sprites and sheet frames (rotated, trimmed, flipped), colour layers, labels, layout
// widgets (images, buttons, texts, number labels, loading bars, panels with colour, picture and
// clipping); a transition draws its two scenes by its kind and progress. Armatures are nodes whose
// bones hold their display sprites, so their figures come out of the same walk.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "engine/sdl/Canvas.h"

namespace engine {

class Node;
class Scene;
class Sprite;
class TransitionScene;
class TextField;
class SpriteFrame;

class SdlRenderer : public Renderer {
public:
    // Draws onto `canvas`, which must outlive the renderer; scene points map onto the canvas by
    // the viewport (screenViewport by default: the design size stretched over the whole canvas).
    SdlRenderer(Canvas& canvas, Size designSize);
    ~SdlRenderer() override;

    // Design points (origin bottom left, y up) to canvas pixels (origin top left, y down), the
    // design size stretched over the pixels in both axes (exact fit).
    static AffineTransform screenViewport(Size design, int pixelsWide, int pixelsHigh);
    void setViewport(const AffineTransform& worldToPixels) { view_ = worldToPixels; }
    const AffineTransform& viewport() const { return view_; }
    Canvas& canvas() { return canvas_; }

    // A whole frame: the canvas cleared to opaque black, then the scene.
    void renderFrame(Scene& scene);
    // A subtree drawn over what the canvas holds, as if its parent's world transform were
    // parentToWorld.
    void visit(Node& node, const AffineTransform& parentToWorld, uint8_t parentOpacity, Color3B parentColor);

    void fillRect(const AffineTransform& toWorld, Rect area, Color4B color) override;
    void drawPicture(const Texture2D* picture, Rect pixels, const AffineTransform& toWorld, Rect area,
                     uint8_t opacity, Color3B color) override;

    // A picture of a layout, by name: a sprite frame of the loaded sheets, or else a file.
    void drawNamedPicture(const std::string& name, const AffineTransform& toWorld, Rect area, uint8_t opacity,
                          Color3B color);
    void drawFrame(const SpriteFrame& frame, bool flipX, bool flipY, const AffineTransform& toWorld,
                   Rect area, uint8_t opacity, Color3B color);

private:
    enum class Kind;
    Kind kindOf(const Node& node);
    void drawOwn(Node& node, Kind kind, const AffineTransform& toWorld, uint8_t opacity, Color3B color);
    void drawSprite(const Sprite& sprite, const AffineTransform& toWorld, uint8_t opacity, Color3B color);
    void drawText(const std::vector<std::string>& lines, const std::string& font, float size, Size box,
                  int hAlign, int vAlign, const AffineTransform& toWorld, uint8_t opacity, Color3B color);
    void drawTransition(TransitionScene& transition);
    void drawTextField(const TextField& field, const AffineTransform& toWorld, uint8_t opacity,
                       Color3B color);
    PixelRect pixelBounds(const AffineTransform& toWorld, Size size) const;

    Canvas& canvas_;
    Size design_;
    AffineTransform view_;
    // Few kinds of node exist: a short list searched by type beats hashing type names.
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
    std::unique_ptr<Canvas> outgoing_, incoming_;  // the two scenes of a transition
    int transitionDepth_ = 0;
};

}  // namespace engine
