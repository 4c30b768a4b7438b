/*
 * Keeps per-frame node updates and frame-counted timers in two vectors and runs them in the order
 * they were added. Unscheduling only marks an entry dead and sets dirty_; the entry is erased at
 * the end of a pass, so indices hold while call-backs schedule and unschedule. A node carries its
 * own pause flag, update flag and timer count, valid only while its epoch matches the scheduler's.
 * A frame is beginFrame, runUpdates, then runTimers; skipFrames stands in for a run of frames that
 * quietFrames has reported as quiet.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <atomic>

#include "engine/FrameTime.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Every scheduler, and every clear() of one, stamps node books with a value never used before, so
// a book written earlier or by another scheduler reads as empty.
uint32_t newEpoch() {
    // Atomic, so schedulers made on different threads still get different stamps. The first stamp
    // is 1.
    static std::atomic<uint32_t> next{0};
    return ++next;
}

}  // namespace

Scheduler::Scheduler() : epoch_(newEpoch()) {}

bool Scheduler::owns(const Node* node) const {
    return node->schedulerEpoch_ == epoch_;
}

void Scheduler::claim(Node* node) const {
    // A book already owned must stay as it is: a node paused first and scheduled afterwards keeps
    // its pause.
    if (owns(node)) return;
    node->schedulerEpoch_ = epoch_;
    node->scheduledTimers_ = 0;
    node->updateScheduled_ = false;
    node->schedulerPaused_ = false;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (isUpdateScheduled(target)) return;
    claim(target);
    target->updateScheduled_ = true;
    updates_.push_back({target, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!isUpdateScheduled(target)) return;
    target->updateScheduled_ = false;
    // A target unscheduled and scheduled again within one pass has a dead entry beside its live
    // one, hence the test of alive.
    for (auto& u : updates_)
        if (u.target == target && u.alive) {
            u.alive = false;
            dirty_ = true;
        }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return owns(target) && target->updateScheduled_;
}

void Scheduler::addTimer(Callback callback, const void* target, Node* node, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    // The old timer goes before the new one is counted, so replacing a key leaves the node's timer
    // count unchanged.
    unschedule(key, target);
    int every = interval <= 0 ? 1 : framesFor(interval);
    // Interval 0.5 with delay 0.1 gives every = 30 and first = 6: fires come 6, 36 and 66 frames
    // on.
    int first = delay > 0 ? framesFor(delay) : every;
    if (node) {
        claim(node);
        ++node->scheduledTimers_;
    }
    timers_.push_back({std::move(callback), target, node, key, every, first, repeat, true, frame_, {}});
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    addTimer(std::move(callback), target, nullptr, interval, repeat, delay, key);
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    addTimer(std::move(callback), target, target, interval, repeat, delay, key);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, key);
}

void Scheduler::scheduleOnce(Callback callback, Node* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, key);
}

void Scheduler::killTimer(Timer& t) {
    t.alive = false;
    dirty_ = true;
    // If another scheduler has claimed the node since, the count belongs to that one and must not
    // be touched.
    if (t.node && owns(t.node) && t.node->scheduledTimers_ > 0) --t.node->scheduledTimers_;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : timers_)
        if (t.alive && t.target == target && t.key == key) killTimer(t);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : timers_)
        if (t.alive && t.target == target) killTimer(t);
    // Dropping the pause too keeps a later object at the same address from starting out paused.
    resumeTarget(target);
}

// Entries hold plain node pointers that the passes follow, so a node must not be destroyed while
// it still has live ones.
void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!owns(target)) return;  // nothing scheduled, not paused
    if (target->scheduledTimers_ > 0)
        for (auto& t : timers_)
            if (t.alive && t.node == target) killTimer(t);
    unscheduleUpdate(target);
    target->schedulerPaused_ = false;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.alive && t.target == target && t.key == key; });
}

void Scheduler::setQuietFires(const std::string& key, const void* target, QuietFires quiet) {
    // Timers with a longer interval are passed over, because skipFrames takes a quiet timer to
    // fire on every skipped frame.
    for (auto& t : timers_)
        if (t.alive && t.target == target && t.key == key && t.interval == 1) t.quiet = quiet;
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}

void Scheduler::pauseTarget(Node* target) {
    // Without the claim, a pause set before anything is scheduled would be wiped by the first
    // schedule call.
    claim(target);
    target->schedulerPaused_ = true;
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

void Scheduler::resumeTarget(Node* target) {
    if (owns(target)) target->schedulerPaused_ = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return !paused_.empty() && paused_.count(target) != 0;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return owns(target) && target->schedulerPaused_;
}

bool Scheduler::isPausedEntry(const void* target, const Node* node) const {
    return node ? isTargetPaused(node) : isTargetPaused(target);
}

void Scheduler::runUpdates() {
    // Updates added during the pass land beyond n and wait. Indexing is needed because adding one
    // can move the vector.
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
        if (!t.alive || t.scheduledIn == frame_ || isPausedEntry(t.target, t.node)) continue;
        // A countdown of 3 reaches 0, and fires, on the third pass that counts it.
        if (--t.countdown > 0) continue;
        int elapsed = t.interval;
        // All bookkeeping comes before the call-back, which may schedule its own key again or
        // leave t dangling. A repeat of 2 fires with remaining at 2, 1 and 0, three times in all.
        if (t.remaining == 0) {
            killTimer(t);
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

int Scheduler::quietFrames() const {
    int quiet = std::numeric_limits<int>::max();
    // Timers first: the few of them most often end the quiet, before the many updates are asked.
    for (const Timer& t : timers_) {
        if (!t.alive || isPausedEntry(t.target, t.node)) continue;
        // Frames before the next fire count down and nothing more.
        int q = t.countdown - 1;
        // Only a timer due on the very next frame is asked. With remaining 3 and a count of 10 the
        // answer is 3, which leaves the final fire to a normal frame.
        if (q == 0 && t.quiet.count) {
            q = t.quiet.count();
            // The last fire removes the timer.
            if (t.remaining != kRepeatForever) q = static_cast<int>(std::min<unsigned>(t.remaining, q));
        }
        quiet = std::min(quiet, q);
        if (quiet <= 0) return 0;
    }
    for (const Update& u : updates_) {
        if (!u.alive || isTargetPaused(u.target)) continue;
        quiet = std::min(quiet, u.target->quietUpdates());
        if (quiet == 0) return 0;
    }
    return quiet;
}

// The caller must not pass more than quietFrames() returned; a larger number would swallow fires
// that do real work.
void Scheduler::skipFrames(int frames) {
    if (frames <= 0) return;
    frame_ += static_cast<uint64_t>(frames);
    for (Update& u : updates_)
        if (u.alive && !isTargetPaused(u.target)) u.target->skipUpdates(frames);
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Timer& t = timers_[i];
        if (!t.alive || isPausedEntry(t.target, t.node)) continue;
        // Within that limit, a timer that gets past this test has a countdown of 1 and stays due
        // on the next frame. One at 10 skipped by 4 goes to 6.
        if (t.countdown > frames || !t.quiet.skip) {
            t.countdown = std::max(1, t.countdown - frames);
            continue;
        }
        // A quiet timer of every frame: it fires on each of them.
        if (t.remaining != kRepeatForever) t.remaining -= static_cast<unsigned>(frames);
        // Copied for the same reason as the call-back in runTimers: the function may change
        // timers_ while it runs.
        const auto skip = t.quiet.skip;
        skip(frames);
    }
}

// Moves entries, so it must not run inside a pass. remove_if keeps the order of the survivors, and
// with it the order of running.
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
    // The new stamp disowns every node's book at once, without visiting the nodes.
    epoch_ = newEpoch();
    dirty_ = false;
    frameOpen_ = false;
}

std::size_t Scheduler::timerCount() const {
    // Killed timers can linger until the next compact(), so the vector's size would count too
    // many.
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; });
}

}  // namespace engine
