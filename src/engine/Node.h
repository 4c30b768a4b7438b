#pragma once
// The scene-graph node: tree, geometry, colour, z-order, tags and names, and the node's own actions
// and schedules, which run only while the node is part of the running scene.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Tree. Children are kept sorted by z-order, ties in order of arrival.
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    void addChild(Node* child, int zOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree, this node included.
    Node* findByName(const std::string& name);
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Geometry, in the parent's space; rotation in degrees, clockwise.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { setScaleX(s), setScaleY(s); }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Layers and scenes place their origin, not their anchor, at their position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // Appearance. Opacity and colour pass down to children that cascade them.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and through all its ancestors.
    bool isVisibleInTree() const;
    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // Transforms.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    // The node's content rectangle in its parent's space.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    // Life cycle: the node enters and leaves the running scene with its ancestors.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and schedules, and its children's.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const { return runningActions_; }
    bool actionsPaused() const { return !running_ || paused_; }

    // Scheduling.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // For a clock that jumps: how many coming per-frame updates change nothing anybody may look at
    // before the last of them (no event, no call-back), and how to take that many at once with the
    // state stepping would leave. 0: every update is taken on its own frame.
    virtual int quietUpdates() const { return 0; }
    virtual void skipUpdates(int frames) {}
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses the node's own actions and schedules (not its children's).
    void pause();
    void resume();

    // Drawing: called by a rendering back end; the headless back end never visits.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                       Color3B parentColor);
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) {}

protected:
    Node() = default;
    virtual bool init() { return true; }
    template <class T>
    static T* createWith(T* node) {
        if (static_cast<Node*>(node)->init()) {
            node->autorelease();
            return node;
        }
        delete node;
        return nullptr;
    }
    void sortChildren() const;
    // The node's own part of entering, leaving and cleaning up, and the walks over its children
    // that the life-cycle calls make after it; for subclasses that walk their children their own way.
    void enterSelf();
    void exitSelf();
    void cleanupSelf();
    void enterChildren();
    void exitChildren();
    void cleanupChildren();
    // A child joining a running parent enters (onEnter, then onEnterTransitionDidFinish); one
    // leaving it exits (onExitTransitionDidStart, then onExit) when its parent ran, then is cleaned
    // up when asked. One call each, for nodes that do the steps together.
    virtual void enterAsChild();
    virtual void leaveAsChild(bool parentRunning, bool cleanup);

private:
    friend class ActionManager;
    friend class Scheduler;
    // Walks the bones of its own figures without the general walk's snapshots.
    friend class Armature;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    mutable std::vector<Node*> children_;
    Node* parent_ = nullptr;
    // Every frame the updates and the actions read these for each of dozens of figures: they share
    // the node's first cache line with its type and reference count.
    // The scheduler's book of this node, valid while schedulerEpoch_ carries its stamp.
    mutable uint32_t schedulerEpoch_ = 0;
    mutable uint32_t scheduledTimers_ = 0;
    // Read with the scheduler's book whenever a figure enters or leaves the field.
    uint32_t runningActions_ = 0;
    mutable bool updateScheduled_ = false;
    mutable bool schedulerPaused_ = false;
    bool running_ = false;
    bool paused_ = false;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool visible_ = true;
    mutable bool childrenDirty_ = false;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
};

}  // namespace engine
