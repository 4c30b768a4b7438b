/*
 * Keeps the scene tree: a parent holds one reference to each child, sorts its list only when
 * needed, and passes life-cycle calls, transforms, opacity and colour down it. Children join
 * through addChild and leave through detachChild, which run the enter and exit hooks only if the
 * parent is running. Two flags, running_ and paused_, decide together whether the scheduler serves
 * a node. Actions and timers are kept by managers reached through the Director, so the destructor
 * must withdraw the node from them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// One counter serves all nodes, so arrival numbers stay comparable whichever parent a child joins.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// Children may add or remove siblings from their own call-backs, so the walks of the tree go over a
// snapshot that holds a reference to each child. Nested walks stack their snapshots on one shared
// vector: once it has grown to the size of the tree, entering and leaving the scene allocates nothing.
template <class Visit>
void forEachInSnapshot(const std::vector<Node*>& children, Visit visit) {
    if (children.empty()) return;
    if (children.size() == 1) {
        // An only child (a bone's picture, most often) is its own snapshot.
        RefPtr<Node> only(children.front());
        visit(only.get());
        return;
    }
    static std::vector<Node*> stack;
    const std::size_t base = stack.size();
    for (Node* c : children) {
        c->retain();
        stack.push_back(c);
    }
    const std::size_t end = stack.size();
    // Index, not iterator: a nested walk may push onto the same vector and reallocate it. With
    // three children here the outer walk owns slots 0 to 2; a nested walk of two uses 3 and 4,
    // then shrinks back to 3.
    for (std::size_t i = base; i < end; ++i) visit(stack[i]);
    // References go only after the last visit, so a sibling removed by an earlier call-back is
    // still a valid object when its turn comes.
    for (std::size_t i = base; i < end; ++i) stack[i]->release();
    stack.resize(base);
}
}  // namespace

Node* Node::create() {
    return createWith(new Node());
}

Node::~Node() {
    Director& d = Director::instance();
    if (runningActions_ > 0) d.getActionManager().removeAllActionsFromTarget(this);
    d.getScheduler().unscheduleAllForTarget(this);
    // Children get no exit or cleanup call here. One that somebody else still references lives on
    // as a root, so its parent pointer must not dangle.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    child->retain();
    // In a sorted list the last child has the highest z-order, and the newcomer has the latest
    // arrival, so only a lower z-order breaks the sorting. Adding 3 after 0 and 5 sets the flag;
    // adding another 5 does not.
    if (!children_.empty()) {
        const Node* last = children_.back();
        if (last->zOrder_ > zOrder) childrenDirty_ = true;
    }
    children_.push_back(child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->parent_) return;  // a node has one parent
    if (tag != kInvalidTag) child->tag_ = tag;
    insertChild(child, zOrder);
    // The child is linked first, so its onEnter can already reach its parent and siblings.
    if (running_) child->enterAsChild();
}

// A late joiner missed both walks its parent made on entering, so it gets the two calls back to
// back.
void Node::enterAsChild() {
    onEnter();
    onEnterTransitionDidFinish();
}

void Node::leaveAsChild(bool parentRunning, bool cleanup) {
    if (parentRunning) {
        onExitTransitionDidStart();
        onExit();
    }
    if (cleanup) this->cleanup();
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, zOrder);
}

// The caller has checked that the child belongs to this node. The hooks run while the parent link
// still stands, and the release comes last because it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    child->leaveAsChild(running_, cleanup);
    child->parent_ = nullptr;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

// The list is read afresh on each round, so a child added by a leaving child's call-back is
// removed too.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

// Unless something else holds a reference, the node may be destroyed by the time this returns.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child after its siblings of equal z-order, even when its
    // z-order is unchanged.
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
}

// Without a parent the value is merely stored, and addChild later overwrites it with its own
// zOrder argument.
void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list: adding or removing children while iterating over it
// invalidates the iteration.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

// Sorting first makes duplicates predictable: the lowest z-order wins, then the earliest arrival.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* c : getChildren())
        if (Node* found = c->findByName(name)) return found;
    return nullptr;
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

AffineTransform Node::nodeToParentTransform() const {
    // translate(position) * rotate(-rotation) * scale * translate(-anchor in points)
    const float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // The anchor is a fraction of the content size. For a 100 x 50 node with anchor (0.5, 0.5),
    // scale 2, no rotation and position (200, 100), it is (50, 25) in points, giving tx = 200 -
    // 100 = 100 and ty = 100 - 50 = 50.
    Vec2 anchorPts =
        ignoreAnchor_ ? Vec2() : Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    t.tx = position_.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = position_.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so its transform applies after those of the nodes below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

namespace {
// All four corners are needed because rotation or a negative scale can make any of them the
// extreme. A 100 x 100 square turned by 45 degrees gives a box about 141 wide and high.
Rect transformRect(const AffineTransform& t, Size s) {
    Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                 t.apply({s.width, s.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}
}  // namespace

Rect Node::boundingBox() const {
    return transformRect(nodeToParentTransform(), contentSize_);
}
Rect Node::worldBoundingBox() const {
    return transformRect(nodeToWorldTransform(), contentSize_);
}

void Node::onEnter() {
    enterSelf();
    enterChildren();
}

void Node::enterSelf() {
    running_ = true;
    if (!paused_) Director::instance().getScheduler().resumeTarget(this);
}

void Node::enterChildren() {
    // Children may be added or removed by their own onEnter: walk a snapshot.
    forEachInSnapshot(children_, [this](Node* c) {
        // A child may have been removed since the snapshot, or removed and added again by a
        // sibling; in the second case addChild has already entered it, and running_ prevents a
        // second onEnter.
        if (c->parent_ == this && !c->running_) c->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachInSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachInSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    exitSelf();
    exitChildren();
}

void Node::exitSelf() {
    // actionsPaused() reads this flag, so only the scheduler has to be told separately.
    running_ = false;
    Director::instance().getScheduler().pauseTarget(this);
}

void Node::exitChildren() {
    forEachInSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this && c->running_) c->onExit();
    });
}

void Node::cleanup() {
    cleanupSelf();
    cleanupChildren();
}

void Node::cleanupSelf() {
    stopAllActions();
    unscheduleAllCallbacks();
}

void Node::cleanupChildren() {
    forEachInSnapshot(children_, [](Node* c) { c->cleanup(); });
}

Action* Node::runAction(Action* action) {
    Director::instance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    Director::instance().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

void Node::scheduleUpdate() {
    Scheduler& s = Director::instance().getScheduler();
    s.scheduleUpdate(this);
    // A node outside the running scene may schedule early; its timers are held until enterSelf or
    // resume lets them go.
    if (!running_ || paused_) s.pauseTarget(this);
}
void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Scheduler& s = Director::instance().getScheduler();
    s.schedule(std::move(callback), this, interval, repeat, delay, key);
    if (!running_ || paused_) s.pauseTarget(this);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

void Node::pause() {
    paused_ = true;
    Director::instance().getScheduler().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Outside the scene only the flag changes, and enterSelf resumes the timers later.
    if (running_) Director::instance().getScheduler().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 Color3B parentColor) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // The product is computed as int, so it cannot overflow a byte: 128 under a parent at 128
    // gives 16384 / 255 = 64. A node that does not cascade starts afresh, and its children receive
    // its own value.
    const uint8_t opacity = cascadeOpacity_ ? static_cast<uint8_t>(opacity_ * parentOpacity / 255) : opacity_;
    const Color3B color = cascadeColor_ ? Color3B{static_cast<uint8_t>(color_.r * parentColor.r / 255),
                                                  static_cast<uint8_t>(color_.g * parentColor.g / 255),
                                                  static_cast<uint8_t>(color_.b * parentColor.b / 255)}
                                        : color_;
    // The loops below split the list at the first z-order of 0 or more, which works only on a
    // sorted list: negative children are drawn behind this node, the others in front.
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, opacity, color);
    draw(renderer, toWorld, opacity, color);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity, color);
}

}  // namespace engine
