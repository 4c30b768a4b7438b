#pragma once
// The question the back key asks: quit the game on the start screen, go back to the start screen
// from the main menu, or go back to the main menu from anywhere else. The window scales in when it
// enters and scales out before it removes itself.
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class TiShiWindowLayer : public engine::UILayer {
public:
    static constexpr float ANIMATION_SECONDS = 0.3f;

    static TiShiWindowLayer* create();

    void onEnter() override;
    void onClickSure(engine::Widget* sender, engine::TouchEventType type);
    void onClickCancel(engine::Widget* sender, engine::TouchEventType type);
    // true: scale the window in; false: scale it out, then remove the layer.
    void layerAnimation(bool open);

protected:
    bool init() override;

private:
    engine::Widget* panel = nullptr;
};
