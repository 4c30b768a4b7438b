#pragma once
// The battle screen's finger layer: one finger pans the background sideways, two fingers zoom it
// between 1 and 1.33, and the background never shows its edges. It sees every finger after the
// screen's buttons and figures and never keeps one from them.
#include <utility>
#include <vector>

#include "engine/Layer.h"

class CBattleLayer;

class TouchesLayer : public engine::Layer {
public:
    static constexpr int TOUCH_PRIORITY = 128;
    static constexpr float MIN_ZOOM = 1.0f;
    static constexpr float MAX_ZOOM = 1.33f;

    static TouchesLayer* create(CBattleLayer* battleLayer);
    virtual bool init(CBattleLayer* battleLayer);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    CBattleLayer* battleLayer = nullptr;  // not owned: the screen holds this layer
    float lastPinchDistance = 0;
    float zoom = MIN_ZOOM;
    bool pinchStart = true;

protected:
    TouchesLayer() = default;
    using engine::Layer::init;

private:
    void pan(const engine::Touch& touch);
    void pinch();
    void forget(int id);

    // The fingers down, in the order they were put down, with where each is now.
    std::vector<std::pair<int, engine::Vec2>> fingers_;
};
