#pragma once
// The top bar of the menu screens: the player's name, gold, diamonds and stamina, and the button
// home to the main menu. It waits out of view above the screen until it slides in, and rewrites
// its values in the frame after any screen raises the data pool's topBarDirty.
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class GeneralPopWindowLayer;

class PublicTopLayer : public engine::UILayer {
public:
    static constexpr float SLIDE_SECONDS = 0.5f;

    static PublicTopLayer* create(engine::Node* screen);

    // show true: slide in from above (onScreen) or back out (not onScreen); show false: be in place
    // at once.
    void layerAnimation(bool show, bool onScreen);
    void update(float dt) override;
    void onClickHome(engine::Widget* sender, engine::TouchEventType type);
    // Writes the name and the three values of the data pool into their labels.
    void refreshValues();

    // Where the bar sits when it is shown.
    engine::Vec2 shownPosition() const;
    engine::Vec2 hiddenPosition() const;

protected:
    PublicTopLayer() = default;
    bool initWith(engine::Node* screen);
    void onEnter() override;

private:
    engine::Node* screenLayer = nullptr;         // the screen the bar belongs to
    engine::Node* rechargeWindow = nullptr;      // the recharge window it opened
    GeneralPopWindowLayer* popWindow = nullptr;  // the pop-up it opened
    engine::Widget* panel = nullptr;
};
