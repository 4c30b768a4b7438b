/*
 * Keeps a list of the fingers that are down and turns their moves into changes of the battle
 * background. With one finger in the list a move pans, with more the first two set the zoom. The
 * current zoom limits the background's x in both cases, so pan() depends on the value that pinch()
 * last stored.
 */
#include "screens/TouchesLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "screens/CBattleLayer.h"

TouchesLayer* TouchesLayer::create(CBattleLayer* battleLayer) {
    auto* layer = new TouchesLayer();
    if (!layer->init(battleLayer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool TouchesLayer::init(CBattleLayer* screen) {
    if (!engine::Layer::init()) return false;
    battleLayer = screen;
    zoom = MIN_ZOOM;
    pinchStart = true;
    setTouchPriority(TOUCH_PRIORITY);
    // Fingers on the field also reach the figures and buttons that want them.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

bool TouchesLayer::onTouchBegan(const engine::Touch& touch) {
    // A new finger changes which distance counts, so the next pinch move takes a fresh reference;
    // compared with the old one, the zoom would jump.
    pinchStart = true;
    // Keeps an id from standing in the list twice, which would make one finger count as a pinch.
    forget(touch.id);
    fingers_.emplace_back(touch.id, touch.location);
    return true;
}

void TouchesLayer::onTouchMoved(const engine::Touch& touch) {
    for (auto& finger : fingers_)
        if (finger.first == touch.id) finger.second = touch.location;
    if (fingers_.size() == 1)
        pan(touch);
    else if (fingers_.size() >= 2)
        pinch();
}

void TouchesLayer::onTouchEnded(const engine::Touch& touch) {
    forget(touch.id);
}

void TouchesLayer::onTouchCancelled(const engine::Touch& touch) {
    forget(touch.id);
}

void TouchesLayer::forget(int id) {
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.first == id; }),
        fingers_.end());
}

void TouchesLayer::pan(const engine::Touch& touch) {
    engine::Node* background = battleLayer ? battleLayer->background : nullptr;
    if (!background) return;
    const float w = engine::Director::instance().getWinSize().width;
    float x = background->getPositionX() + touch.location.x - touch.previousLocation.x;
    // With a window 1000 wide and zoom 1.2, x may run from 400 to 600. At zoom 1 both limits are
    // 500 and the background cannot move.
    if (x > zoom * w * 0.5f) x = zoom * w * 0.5f;
    if (x < (2 - zoom) * w * 0.5f) x = (2 - zoom) * w * 0.5f;
    background->setPositionX(x);
}

void TouchesLayer::pinch() {
    engine::Node* background = battleLayer ? battleLayer->background : nullptr;
    if (!background) return;
    const engine::Vec2 a = fingers_[0].second, b = fingers_[1].second;
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    // The first move of a pinch is compared with itself, so it leaves the zoom as it was.
    if (pinchStart) {
        pinchStart = false;
        lastPinchDistance = d;
    }
    // Two fingers put down on one point give no distance to compare with: start again from this one.
    if (lastPinchDistance <= 0) {
        lastPinchDistance = d;
        return;
    }
    // The zoom follows the ratio of the distances: from 200 to 220 at zoom 1.1 gives 1.21.
    float z = d / lastPinchDistance * zoom;
    if (z <= MIN_ZOOM) z = MIN_ZOOM;
    if (z >= MAX_ZOOM) z = MAX_ZOOM;
    zoom = z;
    lastPinchDistance = d;
    background->setScale(z);
    const engine::Size win = engine::Director::instance().getWinSize();
    // Half the zoomed width, giving the same limits as pan(). Zooming out narrows them, so x is
    // limited again here: at 1.33 in a window 1000 wide it may be 665, back at 1 it must be 500.
    const float m = win.width * 0.5f * z;
    float x = background->getPositionX();
    if (x > m)
        x = m;
    else if (x < win.width - m)
        x = win.width - m;
    background->setPosition(x, win.height * 0.5f);
}
