#pragma once
// The base of every UI element of a layout. A widget is a node that may take touches; the UILayer
// that holds it hands each finger to the top-most widget under it and the widget reports the touch's
// phases to its listener. The rule every button of the game relies on: a widget that took a touch at
// its beginning hears Moved while it moves, and at the end Ended only when the touch ends inside it;
// a touch that ends outside (or is taken away) gives Canceled and no Ended.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

class Widget : public Node {
  public:
    using TouchListener = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();

    // A widget that does not take touches is transparent to them: the widget below gets the finger.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget is passed over by touches, like one that does not take them.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // A dimmed widget shows its disabled look (buttons: the disabled picture).
    virtual void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // Pressed by a finger that is inside it right now.
    bool isHighlighted() const { return highlighted_; }
    // Holding a finger, wherever that finger is now.
    bool isHoldingTouch() const { return holding_; }

    // The world point lies in the widget's world bounding box (which must not be empty), and the
    // widget is visible through all its ancestors and takes touches.
    bool hitTest(Vec2 worldPoint) const;
    // No clipping panel above the widget hides the point.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Would take a finger put down at this point: hit, enabled, not clipped away, not already held.
    bool acceptsTouchAt(Vec2 worldPoint) const;

    void addTouchEventListener(TouchListener listener) { listener_ = std::move(listener); }

    // Depth-first search of the subtree, this widget included, through non-widget nodes as well.
    Widget* findWidget(const std::string& name);

    // The opacity and colour the widget is drawn with: its own, multiplied by its ancestors' for as
    // far as they cascade.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Children of a widget take on its opacity and colour.
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;
    using Node::addChild;

    // The phases of one finger, in world points, as handed out by the UILayer.
    void touchBegan(Vec2 worldPoint);
    void touchMoved(Vec2 worldPoint);
    void touchEnded(Vec2 worldPoint);
    void touchCancelled();
    // Forgets the finger without a word: the layer that handed it out has left the scene.
    void abandonTouch();

    // A scroll view above the touched widget may take the finger over once it is dragged along the
    // scroll direction; the widget then hears Canceled.
    virtual bool interceptsDrag(Vec2 startWorld, Vec2 nowWorld) const { return false; }

  protected:
    bool init() override;
    // Hooks for the kinds of widget: the finger went down, moved, was lifted (inside or not), or was
    // taken away.
    virtual void onTouchBeganAt(Vec2 worldPoint) {}
    virtual void onTouchMovedTo(Vec2 worldPoint) {}
    virtual void onTouchEndedAt(Vec2 worldPoint, bool inside) {}
    virtual void onTouchCanceled() {}
    virtual void onHighlightChanged(bool highlighted) {}
    void emit(TouchEventType type);

  private:
    void setHighlighted(bool on);

    TouchListener listener_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool holding_ = false;
};

}  // namespace engine
