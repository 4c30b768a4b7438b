/*
 * Turns the finger events handed to a widget into calls on its hooks and then on its one listener.
 * touchBegan sets holding_, and the later phases return at once without it, so a stray move or
 * lift does nothing. Both closing phases clear holding_ before hooks and listener run, so code
 * called from there already finds the widget free for a new finger. Hit tests and displayed
 * colours are worked out from the tree on each call, with nothing cached.
 */
#include "engine/Widget.h"

#include "engine/Layout.h"
#include "engine/RefPtr.h"

namespace engine {

Widget* Widget::create() {
    return createWith(new Widget());
}

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::addChild(Node* child, int zOrder, int tag) {
    // A child that still has a parent is ignored, not moved: detach it first.
    if (!child || child->getParent()) return;
    child->setCascadeOpacityEnabled(true);
    child->setCascadeColorEnabled(true);
    Node::addChild(child, zOrder, tag);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    if (!touchEnabled_ || !isVisibleInTree()) return false;
    // A widget scaled to nothing (a window still to scale in) covers no point at all.
    const Rect box = worldBoundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(worldPoint);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    // The walk starts at the parent, so a panel's own clipping does not count against the panel
    // itself.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* panel = dynamic_cast<const Layout*>(p);
        if (panel && panel->isClippingEnabled() && !panel->worldBoundingBox().containsPoint(worldPoint))
            return false;
    }
    return true;
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
    return enabled_ && !holding_ && hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::findWidget(const std::string& name) {
    if (getName() == name) return this;
    // Non-widget nodes between widgets are searched through as well.
    std::vector<Node*> stack(getChildren().rbegin(), getChildren().rend());
    // Children are pushed in reverse so that the first is popped first: for A and B, all of A's
    // subtree is searched before B. A matching name on a non-widget does not end the search.
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->getName() == name)
            if (auto* w = dynamic_cast<Widget*>(n)) return w;
        const auto& kids = n->getChildren();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return nullptr;
}

uint8_t Widget::getDisplayedOpacity() const {
    unsigned value = getOpacity();
    // The flag tested is the lower node's: the first node that does not cascade shuts out
    // everything above it. Each step rounds down: 200 under a parent of 128 gives 25600 / 255 =
    // 100.
    for (const Node* n = this; n->isCascadeOpacityEnabled() && n->getParent(); n = n->getParent())
        value = value * n->getParent()->getOpacity() / 255;
    return static_cast<uint8_t>(value);
}

Color3B Widget::getDisplayedColor() const {
    Color3B c = getColor();
    for (const Node* n = this; n->isCascadeColorEnabled() && n->getParent(); n = n->getParent()) {
        const Color3B p = n->getParent()->getColor();
        c = {static_cast<uint8_t>(c.r * p.r / 255), static_cast<uint8_t>(c.g * p.g / 255),
             static_cast<uint8_t>(c.b * p.b / 255)};
    }
    return c;
}

void Widget::emit(TouchEventType type) {
    if (!listener_) return;
    // The listener may drop the last other reference to this widget (a window closing itself).
    RefPtr<Widget> keep(this);
    // Called through a copy, so a listener that replaces itself while running is not destroyed
    // under its own feet.
    TouchListener listener = listener_;
    listener(this, type);
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onHighlightChanged(on);
}

void Widget::touchBegan(Vec2 worldPoint) {
    RefPtr<Widget> keep(this);
    holding_ = true;
    setHighlighted(true);
    onTouchBeganAt(worldPoint);
    emit(TouchEventType::Began);
}

void Widget::touchMoved(Vec2 worldPoint) {
    if (!holding_) return;
    RefPtr<Widget> keep(this);
    // Leaving the box only drops the highlight; the finger stays held, and coming back lights the
    // widget again.
    setHighlighted(hitTest(worldPoint) && enabled_);
    onTouchMovedTo(worldPoint);
    emit(TouchEventType::Moved);
}

void Widget::touchEnded(Vec2 worldPoint) {
    if (!holding_) return;
    RefPtr<Widget> keep(this);
    // Only a widget that still takes touches, and under the finger, counts the lift as a release.
    const bool inside = enabled_ && hitTest(worldPoint);
    // The inside test is already taken, so a hook that moves or disables the widget cannot change
    // the outcome.
    holding_ = false;
    setHighlighted(false);
    onTouchEndedAt(worldPoint, inside);
    emit(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::touchCancelled() {
    if (!holding_) return;
    RefPtr<Widget> keep(this);
    holding_ = false;
    setHighlighted(false);
    onTouchCanceled();
    emit(TouchEventType::Canceled);
}

void Widget::abandonTouch() {
    if (!holding_) return;
    holding_ = false;
    // onHighlightChanged may still run here, though the listener hears nothing.
    setHighlighted(false);
}

}  // namespace engine
