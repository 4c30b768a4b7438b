#pragma once
// Per-frame updates and timers. Per-frame updates run before timers; both run in the order they
// were scheduled. Anything scheduled during a pass waits for the next frame.
// A node target keeps its own book (paused, how many timers, whether it has an update), so that the
// many nodes that enter and leave the scene with nothing scheduled cost no look-up; other targets
// are kept in a set. A node is therefore always passed as a Node, never as a plain pointer.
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
    // What a timer that fires every frame does on frames where nothing else happens: how many
    // such frames may come in a row (count), and how to live through that many at once exactly as
    // firing on each of them would (skip). Without it, every fire is a frame of its own.
    struct QuietFires {
        std::function<int()> count;
        std::function<void(int frames)> skip;
    };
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
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Fires once, after the delay (0: on the next frame's timer pass).
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
    void scheduleOnce(Callback callback, Node* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Describes the quiet fires of a scheduled timer of interval 0 (every frame).
    void setQuietFires(const std::string& key, const void* target, QuietFires quiet);

    // A paused target keeps its updates and timers but they do not run (nor count down).
    void pauseTarget(const void* target);
    void pauseTarget(Node* target);
    void resumeTarget(const void* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const void* target) const;
    bool isTargetPaused(const Node* target) const;

    // Opens a frame: timers scheduled from here on, by any call-back of the frame, start counting
    // on the next frame, so "once, on the next frame" never fires in the frame that asked for it.
    void beginFrame();
    void runUpdates();
    void runTimers();
    // Frames to come in which no update or timer does more than quiet work; the largest int when
    // nothing is scheduled.
    int quietFrames() const;
    // Lives through that many such frames at once (updates first, then timers, as in a frame).
    void skipFrames(int frames);
    void clear();
    std::size_t timerCount() const;

    Scheduler();

private:
    struct Update {
        Node* target;
        bool alive;
    };
    struct Timer {
        Callback callback;
        const void* target;
        Node* node;  // the target when it is a node, else null
        std::string key;
        int interval;        // frames between fires
        int countdown;       // frames to the next fire
        unsigned remaining;  // fires left after the next one, or kRepeatForever
        bool alive;
        uint64_t scheduledIn;  // the frame it was scheduled in; it does not count down in that frame
        QuietFires quiet;
    };
    void compact();
    void addTimer(Callback callback, const void* target, Node* node, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void killTimer(Timer& t);
    bool isPausedEntry(const void* target, const Node* node) const;
    // The node's book, emptied first when it was written by another scheduler or before a clear().
    void claim(Node* node) const;
    bool owns(const Node* node) const;

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    std::unordered_set<const void*> paused_;  // targets that are not nodes
    uint32_t epoch_;                          // stamps the books of the nodes this scheduler keeps
    bool dirty_ = false;
    uint64_t frame_ = 0;
    bool frameOpen_ = false;
};

}  // namespace engine
