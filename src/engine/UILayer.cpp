/*
 * Ties each finger to a widget from touch down to release. A new touch searches the tree, the
 * widget found is stored in held_ under the finger's id, and later events look it up there. Widget
 * callbacks can change the scene or this layer, so the handlers hold counted references to both
 * during the calls.
 */
#include "engine/UILayer.h"

namespace engine {

namespace {
// The outcome of looking for the widget under a finger: found, nothing here (look further below),
// or a widget that is hit but already held by another finger (the finger goes nowhere).
struct Pick {
    Widget* widget = nullptr;
    bool blocked = false;
};

// Searches in reverse drawing order and relies on the children being sorted by z-order. With
// children at -1, 0 and 2 the order is 2, 0, the node itself, then -1. An invisible node hides its
// whole subtree.
Pick pickAt(Node* node, Vec2 p) {
    if (!node->isVisible()) return {};
    const auto& kids = node->getChildren();
    std::size_t firstAbove = 0;
    while (firstAbove < kids.size() && kids[firstAbove]->getZOrder() < 0) ++firstAbove;
    for (std::size_t i = kids.size(); i > firstAbove; --i) {
        const Pick pick = pickAt(kids[i - 1], p);
        if (pick.widget || pick.blocked) return pick;
    }
    if (auto* w = dynamic_cast<Widget*>(node)) {
        if (w->isEnabled() && w->hitTest(p) && w->isClippingParentContainsPoint(p)) {
            // A held widget ends the search, so a second finger cannot fall through to something
            // drawn beneath it.
            if (w->isHoldingTouch()) return {nullptr, true};
            return {w, false};
        }
    }
    for (std::size_t i = firstAbove; i > 0; --i) {
        const Pick pick = pickAt(kids[i - 1], p);
        if (pick.widget || pick.blocked) return pick;
    }
    return {};
}
}  // namespace

UILayer* UILayer::create() {
    return createWith(new UILayer());
}

bool UILayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void UILayer::addWidget(Widget* widget) {
    if (widget) addChild(widget, widget->getZOrder());
}

void UILayer::removeWidget(Widget* widget) {
    removeChild(widget);
}

Widget* UILayer::getWidgetByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (auto* root = dynamic_cast<Widget*>(child))
            if (Widget* found = root->findWidget(name)) return found;
    return nullptr;
}

Widget* UILayer::widgetAt(Vec2 worldPoint) const {
    if (!isVisibleInTree()) return nullptr;
    const auto& kids = getChildren();
    for (std::size_t i = kids.size(); i > 0; --i) {
        const Pick pick = pickAt(kids[i - 1], worldPoint);
        if (pick.blocked) return nullptr;
        if (pick.widget) return pick.widget;
    }
    return nullptr;
}

bool UILayer::onTouchBegan(const Touch& touch) {
    // Returning false here leaves the touch unclaimed in the dispatcher, which then offers it to
    // the next handler.
    RefPtr<Widget> w = widgetAt(touch.location);
    if (!w) return false;
    RefPtr<UILayer> keep(this);
    // Stored before the callback, so that a layer exit caused by the callback finds the widget and
    // abandons its touch.
    held_[touch.id] = w;
    w->touchBegan(touch.location);
    return true;
}

void UILayer::onTouchMoved(const Touch& touch) {
    auto it = held_.find(touch.id);
    if (it == held_.end()) return;
    RefPtr<UILayer> keep(this);
    RefPtr<Widget> w = it->second;
    if (!w->isRunning()) {
        held_.erase(it);
        w->abandonTouch();
        return;
    }
    // A scroll view above the widget takes over a finger dragged along its direction.
    for (Node* p = w->getParent(); p; p = p->getParent()) {
        auto* scroller = dynamic_cast<Widget*>(p);
        if (!scroller || !scroller->interceptsDrag(touch.startLocation, touch.location)) continue;
        RefPtr<Widget> taker(scroller);
        // The scroller is recorded before the old widget is cancelled, because that callback may
        // end the touch or clear the layer. The check afterwards starts the scroller only if it
        // still holds this finger. It begins at the finger's start point and then moves, so the
        // distance already dragged counts.
        held_[touch.id] = taker;
        w->touchCancelled();
        if (held_.count(touch.id) && held_[touch.id] == taker) {
            taker->touchBegan(touch.startLocation);
            taker->touchMoved(touch.location);
        }
        return;
    }
    w->touchMoved(touch.location);
}

void UILayer::onTouchEnded(const Touch& touch) {
    auto it = held_.find(touch.id);
    if (it == held_.end()) return;
    RefPtr<UILayer> keep(this);
    RefPtr<Widget> w = it->second;
    // Erased before the callback, which may itself change held_ and would make the iterator
    // unusable.
    held_.erase(it);
    // A widget taken out of the scene meanwhile hears nothing more.
    if (w->isRunning())
        w->touchEnded(touch.location);
    else
        w->abandonTouch();
}

void UILayer::onTouchCancelled(const Touch& touch) {
    auto it = held_.find(touch.id);
    if (it == held_.end()) return;
    RefPtr<UILayer> keep(this);
    RefPtr<Widget> w = it->second;
    held_.erase(it);
    if (w->isRunning())
        w->touchCancelled();
    else
        w->abandonTouch();
}

void UILayer::onExit() {
    // The dispatcher forgets this layer, so its fingers will never end here.
    for (auto& [id, w] : held_) w->abandonTouch();
    held_.clear();
    Layer::onExit();
}

}  // namespace engine
