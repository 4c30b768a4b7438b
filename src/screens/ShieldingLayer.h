#pragma once
// The mask shown while a request is in flight: a full-screen layer, black at opacity 140 of 255,
// above everything in the running scene, that takes every touch. There is one mask: showing it
// again reuses it (moving it to the running scene if the scene changed meanwhile), and it is taken
// away only while it is still attached. While it is shown the back key opens nothing.
#include <cstdint>

#include "engine/RefPtr.h"
#include "engine/UILayer.h"

class ShieldingLayer : public engine::UILayer {
public:
    static constexpr uint8_t MASK_OPACITY = 140;
    static constexpr int MASK_Z_ORDER = 100000;
    // Before every other touch handler.
    static constexpr int MASK_TOUCH_PRIORITY = -100000;
    // The node name by which the frame recognises the mask (the back key waits while it is up).
    static constexpr const char* NODE_NAME = "ShieldingLayer";

    static engine::RefPtr<ShieldingLayer> sLayer;

    static ShieldingLayer* create();
    static void showShildingLayer();
    static void removeSelf();
    // Attached to the running scene right now.
    static bool isShown();
    // Makes the request channel show and take away this mask around its requests.
    static void installAsRequestMask();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    ShieldingLayer() = default;
    bool init() override;
};
