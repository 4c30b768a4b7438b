#pragma once
// A window that pops up over a screen: its panel grows out of nothing with a back-out ease when the
// window enters, and shrinks back with a back-in ease before the window takes itself away. A
// closing window no longer hears the answers still owed to it, and takes no more taps.
#include "engine/UILayer.h"

namespace engine {
class Widget;
}  // namespace engine

class PopUpPanelLayer : public engine::UILayer {
public:
    static constexpr float ANIMATION_SECONDS = 0.3f;

    void onEnter() override;
    // Scales the window out, then removes it.
    void close();
    // The close button: the window closes.
    void onClickClose(engine::Widget* sender, engine::TouchEventType type);

    bool isClosing() const { return closing; }

protected:
    PopUpPanelLayer() = default;

    // Adds the window's layout, its panel hidden until the window enters; null when the layout is
    // broken, and the window then shows nothing.
    engine::Widget* loadWindow(const char* layoutFile, const char* panelName);
    // The layout's close button, pressed in when touched, closes the window.
    void bindCloseButton(engine::Widget* root);
    // True for a tap that ends on a button of a window still open; it plays the button sound.
    bool acceptsTap(engine::TouchEventType type);

    template <class T>
    static void onTap(engine::Widget* button, T* window,
                      void (T::*handler)(engine::Widget*, engine::TouchEventType)) {
        if (!button) return;
        button->addTouchEventListener(
            [window, handler](engine::Widget* w, engine::TouchEventType t) { (window->*handler)(w, t); });
    }

    engine::Widget* panel = nullptr;
    bool closing = false;
};
