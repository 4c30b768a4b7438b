#pragma once
// A clipping panel whose children live on an inner container that can be larger than the view and
// is dragged along the scroll direction, always clamped so that the content covers the view.
// Children added to the scroll view go on the inner container.
#include <functional>

#include "engine/Layout.h"

namespace engine {

class ScrollView : public Layout {
  public:
    enum class Direction { Vertical, Horizontal, Both };
    enum class EventType { Scrolling };
    using EventListener = std::function<void(ScrollView* sender, EventType type)>;

    // A finger on a child must travel this far along the scroll direction before the view takes it
    // over; shorter wobbles leave the child its tap.
    static constexpr float kDragThreshold = 8;

    static ScrollView* create();

    virtual void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view; the content is shown from its top-left corner.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Moves the content by a distance in the view's space, within the clamp.
    void scrollBy(Vec2 delta);

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;
    using Widget::addChild;
    void setContentSize(Size size) override;
    bool interceptsDrag(Vec2 startWorld, Vec2 nowWorld) const override;

  protected:
    ScrollView() = default;
    bool init() override;
    void onTouchBeganAt(Vec2 worldPoint) override;
    void onTouchMovedTo(Vec2 worldPoint) override;
    // Resizes the content keeping how far it is scrolled from its top-left corner.
    void resizeInnerKeepingOffset(Size size);
    void moveInnerTo(Vec2 position);

  private:
    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }
    Vec2 clampInner(Vec2 position) const;

    Layout* inner_ = nullptr;  // a child, owned by the tree
    Direction direction_ = Direction::Vertical;
    Vec2 lastTouch_;
    EventListener listener_;
};

}  // namespace engine
