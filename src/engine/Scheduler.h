#pragma once
// Per-frame updates and timers. Per-frame updates run before timers; both run in the order they
// were scheduled. Anything scheduled during a pass waits for the next frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    // target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // A timer fires every max(1, round(60 interval)) frames (interval 0: every frame); the first
    // fire comes after the delay instead when a delay is given; it fires repeat + 1 times in all.
    // Scheduling the same key on the same target again replaces the timer.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Fires once, after the delay (0: on the next frame's timer pass).
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A paused target keeps its updates and timers but they do not run (nor count down).
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Opens a frame: timers scheduled from here on, by any call-back of the frame, start counting
    // on the next frame, so "once, on the next frame" never fires in the frame that asked for it.
    void beginFrame();
    void runUpdates();
    void runTimers();
    void clear();
    std::size_t timerCount() const;

private:
    struct Update {
        Node* target;
        bool alive;
    };
    struct Timer {
        Callback callback;
        const void* target;
        std::string key;
        int interval;    // frames between fires
        int countdown;   // frames to the next fire
        unsigned remaining;  // fires left after the next one, or kRepeatForever
        bool alive;
        uint64_t scheduledIn;  // the frame it was scheduled in; it does not count down in that frame
    };
    void compact();

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    std::unordered_set<const void*> paused_;
    bool dirty_ = false;
    uint64_t frame_ = 0;
    bool frameOpen_ = false;
};

}  // namespace engine
