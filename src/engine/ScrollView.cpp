/*
 * Scrolls by moving the inner container inside the view. Its position runs from view size minus
 * content size up to 0 on each axis, and with y pointing up the lowest y shows the top of the
 * content. Jumps, drags and resizes all go through moveInnerTo, which clamps the position and
 * tells the listener when it really changed. A drag is a chain of small steps, each measured from
 * the last touch point.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/RefPtr.h"

namespace engine {

ScrollView* ScrollView::create() {
    return createWith(new ScrollView());
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setTouchEnabled(true);
    setClippingEnabled(true);
    inner_ = Layout::create();
    if (!inner_) return false;
    // The base version is called by name because inner_ is already set, and this class's own
    // addChild would add the container to itself.
    Widget::addChild(inner_, 0, kInvalidTag);
    return true;
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (inner_)
        inner_->addChild(child, zOrder, tag);
    else
        Widget::addChild(child, zOrder, tag);
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(s);
    // A view 200 high with content 500 high gives y = -300, which lines up the two top edges.
    moveInnerTo(Vec2(0, view.height - s.height));
}

void ScrollView::resizeInnerKeepingOffset(Size size) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Vec2 pos = inner_->getPosition();
    // How far the content's top edge has been pushed above the view's top edge.
    const float down = pos.y + old.height - view.height;
    const Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(s);
    moveInnerTo(Vec2(pos.x, view.height + down - s.height));
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    // The view's new size must be set first, as the content is stretched to it and clamped against
    // it. There is no container yet while the base init runs.
    if (inner_) resizeInnerKeepingOffset(inner_->getContentSize());
}

Vec2 ScrollView::clampInner(Vec2 p) const {
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    // Taking the minimum with 0 keeps the lower bound from passing the upper one, which std::clamp
    // requires; content smaller than the view is pinned at 0.
    return Vec2(std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f),
                std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f));
}

void ScrollView::moveInnerTo(Vec2 position) {
    const Vec2 p = clampInner(position);
    if (p == inner_->getPosition()) return;
    inner_->setPosition(p);
    if (listener_) {
        // The listener may drop the last reference to this view or install another listener, so
        // both are held here until the call returns.
        RefPtr<ScrollView> keep(this);
        EventListener listener = listener_;
        listener(this, EventType::Scrolling);
    }
}

void ScrollView::jumpToTop() {
    moveInnerTo(Vec2(inner_->getPositionX(), getContentSize().height - inner_->getContentSize().height));
}
void ScrollView::jumpToBottom() {
    moveInnerTo(Vec2(inner_->getPositionX(), 0));
}
void ScrollView::jumpToLeft() {
    moveInnerTo(Vec2(0, inner_->getPositionY()));
}
void ScrollView::jumpToRight() {
    moveInnerTo(Vec2(getContentSize().width - inner_->getContentSize().width, inner_->getPositionY()));
}

void ScrollView::scrollBy(Vec2 delta) {
    const Vec2 p = inner_->getPosition();
    moveInnerTo(Vec2(scrollsX() ? p.x + delta.x : p.x, scrollsY() ? p.y + delta.y : p.y));
}

void ScrollView::onTouchBeganAt(Vec2 worldPoint) {
    lastTouch_ = convertToNodeSpace(worldPoint);
}

void ScrollView::onTouchMovedTo(Vec2 worldPoint) {
    const Vec2 now = convertToNodeSpace(worldPoint);
    scrollBy(now - lastTouch_);
    lastTouch_ = now;
}

bool ScrollView::interceptsDrag(Vec2 startWorld, Vec2 nowWorld) const {
    if (!isTouchEnabled() || !isEnabled() || isHoldingTouch() || !isVisibleInTree()) return false;
    // The distance is taken from where the touch began, in the view's own units, so slow drags add
    // up; exactly 8 is not yet enough.
    const Vec2 d = convertToNodeSpace(nowWorld) - convertToNodeSpace(startWorld);
    const Size view = getContentSize();
    const Size in = inner_->getContentSize();
    // Content that fits the view has nothing to scroll: the child keeps its touch.
    const bool alongX = scrollsX() && in.width > view.width && std::fabs(d.x) > kDragThreshold;
    const bool alongY = scrollsY() && in.height > view.height && std::fabs(d.y) > kDragThreshold;
    return alongX || alongY;
}

}  // namespace engine
