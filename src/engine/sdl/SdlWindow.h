#pragma once
// The game in a window: the director's fixed frames of 1/60 s paced in real time (no vsync; a frame
// that comes late is still run, so a watched battle plays exactly the frames of a headless one),
// each drawn into a software surface and shown, with the mouse, touch fingers and the back key as
// input. Needs a display; without one create() says why.
#include <memory>
#include <string>

#include "engine/sdl/Canvas.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextField;

class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> create(const std::string& title, int pixelsWide, int pixelsHigh,
                                             std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames until the director ends or the window is closed.
    void run();
    // Handles waiting events; false once the window was closed.
    bool pumpEvents();

private:
    SdlWindow(int w, int h);
    void present(Scene& scene);
    void keyboardFor(TextField* field);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* screen_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    Canvas canvas_;
    SdlRenderer renderer_;
    SdlInput input_;
};

}  // namespace engine
