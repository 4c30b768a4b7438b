/*
 * Shows the director's scenes in an SDL window and feeds the window's events to the game. create()
 * opens the window and installs the draw and keyboard hooks; run() then alternates between pumping
 * events and calling the director's main loop when a frame is due. Drawing comes back through the
 * hook into present(), which renders to the software canvas and uploads its pixels to a streaming
 * texture.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/sdl/ImageStore.h"

namespace engine {

// The renderer keeps a reference to the canvas, so canvas_ must stay declared before renderer_:
// members are built in that order and destroyed in reverse.
SdlWindow::SdlWindow(int w, int h) : canvas_(w, h), renderer_(canvas_, Director::instance().getWinSize()) {}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int w, int h, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
    // Fingers arrive as finger events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::unique_ptr<SdlWindow> win(new SdlWindow(w, h));
    win->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE);
    if (!win->window_) return fail("no window");
    win->screen_ = SDL_CreateRenderer(win->window_, -1, 0);
    if (!win->screen_) return fail("no renderer");
    win->frame_ = SDL_CreateTexture(win->screen_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!win->frame_) return fail("no frame texture");
    win->input_.setWindowSize(w, h);
    Director::instance().setDrawHook([self = win.get()](Scene& scene) { self->present(scene); });
    // The system's text input (and its input method) is open only while a field holds the keyboard.
    SDL_StopTextInput();
    TextField::setKeyboardHandler([self = win.get()](TextField* field) { self->keyboardFor(field); });
    return win;
}

// Both hooks hold a plain pointer to this window, so they are cleared first; the texture then goes
// before its renderer, and the renderer before its window.
SdlWindow::~SdlWindow() {
    Director::instance().setDrawHook(nullptr);
    TextField::setKeyboardHandler(nullptr);
    if (frame_) SDL_DestroyTexture(frame_);
    if (screen_) SDL_DestroyRenderer(screen_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::keyboardFor(TextField* field) {
    if (!field) {
        SDL_StopTextInput();
        return;
    }
    // The input method's candidate list opens under the field, in window pixels.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Size design = Director::instance().getWinSize();
    const Vec2 bottomLeft = field->convertToWorldSpace({0, 0});
    const Vec2 topRight =
        field->convertToWorldSpace({field->getContentSize().width, field->getContentSize().height});
    const float sx = design.width > 0 ? float(w) / design.width : 1,
                sy = design.height > 0 ? float(h) / design.height : 1;
    // World y grows upwards and window y downwards, so the field's top edge gives r.y: with a
    // design height of 800, a window height of 400 and a top at 200, it is (800 - 200) * 0.5 =
    // 300.
    SDL_Rect r{int(bottomLeft.x * sx), int((design.height - topRight.y) * sy),
               int((topRight.x - bottomLeft.x) * sx), int((topRight.y - bottomLeft.y) * sy)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

// handle() stands before && so that events queued behind a close are still handled.
bool SdlWindow::pumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) open = input_.handle(e) && open;
    return open;
}

void SdlWindow::present(Scene& scene) {
    renderer_.setViewport(
        SdlRenderer::screenViewport(Director::instance().getWinSize(), canvas_.width(), canvas_.height()));
    ImageStore::instance().collect();
    renderer_.renderFrame(scene);
    SDL_UpdateTexture(frame_, nullptr, canvas_.pixels(), canvas_.pitch());
    SDL_RenderClear(screen_);
    // The canvas keeps its creation size; without rectangles the copy stretches it over a resized
    // window.
    SDL_RenderCopy(screen_, frame_, nullptr, nullptr);
    SDL_RenderPresent(screen_);
}

void SdlWindow::run() {
    Director& director = Director::instance();
    const double tick = double(SDL_GetPerformanceFrequency()) / 60.0;
    double due = double(SDL_GetPerformanceCounter());
    while (!director.isEnded()) {
        if (!pumpEvents()) {
            director.end();
            director.mainLoop();  // the end takes effect at the start of a frame
            break;
        }
        const double now = double(SDL_GetPerformanceCounter());
        if (now < due) {
            SDL_Delay(static_cast<Uint32>((due - now) * 1000.0 / double(SDL_GetPerformanceFrequency())));
            // Going round again pumps events before the clock is checked anew.
            continue;
        }
        if (director.isAnimating()) director.mainLoop();
        // Advancing from the due time, not from now, lets short delays be caught up: after a 50 ms
        // stall about three frames run back to back.
        due += tick;
        // Far behind (a debugger stop, a slow machine): carry on from now rather than racing.
        if (double(SDL_GetPerformanceCounter()) - due > 15 * tick) due = double(SDL_GetPerformanceCounter());
    }
}

}  // namespace engine
