/*
 * Keeps running actions in one list in start order and steps them once per frame. Stopping an
 * action only marks its entry dead; the sweep after the outermost update pass removes it, so
 * call-backs may start or stop actions while the list is being walked. Each node carries a count
 * of its live entries, which must change together with the alive flags.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    entries_.push_back({RefPtr<Action>(action), RefPtr<Node>(target), true});
    target->runningActions_++;
    action->startWithTarget(target);
}

// Leaves the entry in place so that the indexes of a running pass stay valid. The alive check
// keeps a second kill from lowering the node's count twice.
void ActionManager::kill(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    ++dead_;
    e.target->runningActions_--;
    e.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_)
        if (e.alive && e.action.get() == action) {
            kill(e);
            break;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // The node's count spares a walk through the list when nothing runs on it.
    if (!target || target->runningActions_ == 0) return;
    for (auto& e : entries_)
        if (e.alive && e.target.get() == target) kill(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target || target->runningActions_ == 0) return;
    for (auto& e : entries_)
        if (e.alive && e.target.get() == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || target->runningActions_ == 0) return nullptr;
    for (const auto& e : entries_)
        if (e.alive && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::runningActionsOnTarget(const Node* target) const {
    return target ? target->runningActions_ : 0;
}

std::size_t ActionManager::runningActions() const {
    return entries_.size() - dead_;
}

void ActionManager::update() {
    ++updating_;
    // The bound is fixed before the first step: with 3 entries, a fourth added by a call-back
    // waits for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (!entries_[i].alive) continue;
        Node* target = entries_[i].target.get();
        if (target->actionsPaused()) continue;
        // The entry keeps both alive across the step even when a call-back stops the action or removes
        // the node: entries only go in the sweep after the pass (which may move them, not free them).
        Action* action = entries_[i].action.get();
        action->step();
        // Looked up again by index, because a call-back that added an action may have reallocated
        // the vector.
        Entry& e = entries_[i];
        if (e.alive && action->isDone()) kill(e);
    }
    // Only the outermost pass sweeps, should a call-back ever run a frame of its own.
    if (--updating_ == 0 && dead_ > 0) {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
            entries_.end());
        dead_ = 0;
    }
}

int ActionManager::quietFrames() const {
    int quiet = std::numeric_limits<int>::max();
    // The smallest answer counts: actions with 5 and 2 quiet steps allow 2 frames. Paused targets
    // set no limit.
    for (const auto& e : entries_) {
        if (!e.alive || e.target->actionsPaused()) continue;
        quiet = std::min(quiet, e.action->quietSteps());
        if (quiet == 0) break;
    }
    return quiet;
}

void ActionManager::skipFrames(int frames) {
    // No action is checked for its end here, so frames must not exceed what quietFrames returned.
    for (auto& e : entries_)
        if (e.alive && !e.target->actionsPaused()) e.action->skipSteps(frames);
}

void ActionManager::clear() {
    for (auto& e : entries_) kill(e);
    if (updating_ > 0) return;  // the running pass sweeps the dead entries
    entries_.clear();
    dead_ = 0;
}

}  // namespace engine
