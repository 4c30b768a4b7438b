/*
 * Owns a canvas and a renderer bound to it, and draws a scene either on a direct call or as the
 * director's draw hook.
 */
#include "engine/sdl/OffscreenView.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/RenderTexture.h"

namespace engine {

OffscreenView::OffscreenView(int w, int h)
    : canvas_(w, h), renderer_(canvas_, Director::instance().getWinSize()) {}

OffscreenView::~OffscreenView() {
    detach();
}

void OffscreenView::attach() {
    attached_ = true;
    // The hook captures `this`, so the view must detach before it goes away.
    Director::instance().setDrawHook([this](Scene& scene) { draw(scene); });
}

void OffscreenView::detach() {
    if (!attached_) return;
    attached_ = false;
    Director::instance().setDrawHook(nullptr);
}

void OffscreenView::draw(Scene& scene) {
    // The design size may have been set after this view was made.
    const Size design = Director::instance().getWinSize();
    renderer_.setViewport(SdlRenderer::screenViewport(design, canvas_.width(), canvas_.height()));
    // Done before the frame, so no surface is dropped while the renderer is using it.
    ImageStore::instance().collect();
    renderer_.renderFrame(scene);
}

bool OffscreenView::savePng(const std::string& path, std::string* error) const {
    // Qualified because the member of the same name hides the free function.
    return engine::savePng(canvas_, path, error);
}

}  // namespace engine
