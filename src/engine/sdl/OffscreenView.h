#pragma once
// The frames of the director drawn into a software surface, with no display: for the battle
// pictures of the command line and for picture tests. 1136 x 640 pixels unless told otherwise; the
// design size is stretched over them (exact fit).
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

class Scene;

class OffscreenView {
public:
    explicit OffscreenView(int pixelsWide = 1136, int pixelsHigh = 640);
    // Detaches itself if it is still the director's drawing phase.
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // From now on every frame of the director ends by drawing its running scene here.
    void attach();
    void detach();
    // One frame of a scene, now.
    void draw(Scene& scene);
    Canvas& canvas() { return canvas_; }
    SdlRenderer& renderer() { return renderer_; }
    // The pixel at (x, y) of the picture, counted from the top left.
    Color4B pixelAt(int x, int y) const { return canvas_.pixelAt(x, y); }
    bool savePng(const std::string& path, std::string* error = nullptr) const;

private:
    Canvas canvas_;
    SdlRenderer renderer_;
    bool attached_ = false;
};

}  // namespace engine
