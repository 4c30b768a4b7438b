#pragma once
// The first child of every screen's scene: it takes no touches and answers the device's back key
// with the confirmation window, except on the loading screen.
#include "engine/Layer.h"

class MenuOrBackLayer : public engine::Layer {
public:
    static constexpr int WINDOW_Z_ORDER = 2000;

    static MenuOrBackLayer* create();
    void keyBackClicked() override;

protected:
    bool init() override;
};
