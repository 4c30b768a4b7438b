#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/FrameTime.h"
#include "engine/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    if (isUpdateScheduled(target)) return;
    updates_.push_back({target, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target && u.alive) {
            u.alive = false;
            dirty_ = true;
        }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [&](const Update& u) { return u.alive && u.target == target; });
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    unschedule(key, target);
    int every = interval <= 0 ? 1 : framesFor(interval);
    int first = delay > 0 ? framesFor(delay) : every;
    timers_.push_back({std::move(callback), target, key, every, first, repeat, true, frame_});
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : timers_)
        if (t.alive && t.target == target && t.key == key) {
            t.alive = false;
            dirty_ = true;
        }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t.alive && t.target == target) {
            t.alive = false;
            dirty_ = true;
        }
    unscheduleUpdate(const_cast<Node*>(static_cast<const Node*>(target)));
    resumeTarget(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.alive && t.target == target && t.key == key; });
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return !paused_.empty() && paused_.count(target) != 0;
}

void Scheduler::runUpdates() {
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!updates_[i].alive) continue;
        Node* target = updates_[i].target;
        if (isTargetPaused(target)) continue;
        target->update(kFrameSeconds);
    }
    if (dirty_) compact();
}

void Scheduler::beginFrame() {
    ++frame_;
    frameOpen_ = true;
}

void Scheduler::runTimers() {
    // Driven without beginFrame (not by the director), every pass is a frame of its own.
    if (!frameOpen_) ++frame_;
    frameOpen_ = false;
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Timer& t = timers_[i];
        if (!t.alive || t.scheduledIn == frame_ || isTargetPaused(t.target)) continue;
        if (--t.countdown > 0) continue;
        int elapsed = t.interval;
        if (t.remaining == 0) {
            t.alive = false;
            dirty_ = true;
        } else {
            if (t.remaining != kRepeatForever) --t.remaining;
            t.countdown = t.interval;
        }
        // The callback may schedule more timers, which can move the vector: copy it first.
        Callback cb = t.callback;
        cb(elapsed * kFrameSeconds);
    }
    if (dirty_) compact();
}

void Scheduler::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return !u.alive; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
                  timers_.end());
    dirty_ = false;
}

void Scheduler::clear() {
    updates_.clear();
    timers_.clear();
    paused_.clear();
    dirty_ = false;
    frameOpen_ = false;
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; });
}

}  // namespace engine
