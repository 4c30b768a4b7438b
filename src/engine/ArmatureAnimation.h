#pragma once
// Plays an armature's named animations. One run of a play lasts exactly its tween in engine frames
// (divided by the speed scale) and ends in a complete event, or in a loop complete event when it
// loops and goes on. The battle waits on these events, so every play that starts also completes,
// even when the skeleton has no animation of that name: such a play is a silent run of its tween.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/MovementEventType.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SkeletonData.h"

namespace engine {

class Armature;

class ArmatureAnimation {
public:
    // For play's loop argument: loop as the animation's data says (once when it has no data).
    static constexpr int kLoopFromData = -1;
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    explicit ArmatureAnimation(Armature& owner) : owner_(owner) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts the animation from its beginning, replacing whatever played. A run lasts max(1,
    // tweenFrames) frames, or the animation's own frame length when tweenFrames is negative. loop:
    // 0 once, above 0 forever, kLoopFromData as the data says. The first frame of the run is the
    // frame after this call; the start event arrives then, the complete event on the run's last frame.
    void play(const std::string& name, int tweenFrames = -1, int loop = kLoopFromData);
    // Stops where it is, without an event.
    void stop();
    // Frames of the run advanced per engine frame; 2 ends a run in half the frames. Below 0 is 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speed_; }
    // startEvents false: the listener hears only the ends of runs. A run that nobody hears begin
    // needs no frame of its own for its start, which a clock that jumps then passes over.
    void setMovementEventCallFunc(MovementEventCallback callback, bool startEvents = true) {
        listener_ = callback ? adopt(new Listener(std::move(callback))) : nullptr;
        startHeard_ = listener_ && startEvents;
        quietKnown_ = false;
    }

    // The name of the last play, also after it completed; empty after stop().
    const std::string& getCurrentMovementID() const { return movement_; }
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    bool isLooping() const { return loop_; }
    // Frames of one run of the current play.
    int getRunFrames() const { return runFrames_; }
    bool hasMovement(const std::string& name) const;

private:
    friend class Armature;
    // Float speed scales such as 0.1 add up to a run's length only within rounding.
    static constexpr double kFrameSlack = 1e-6;

    // One engine frame; the armature calls it from its per-frame update.
    void advance(uint64_t frame);
    // The step of most frames: inside a run that has sent its start event, no event is due. True
    // when taken; the caller then places the pose.
    bool stepWithinRun() {
        if (!startSent_ && !passStart()) return false;
        const double next = elapsed_ + speed_;
        if (next + kFrameSlack >= runFrames_) return false;
        elapsed_ = next;
        return true;
    }
    // The coming steps within the run (stepWithinRun would take them), and taking that many at
    // once. The run's progress is a sum of the speed, frame after frame: taken at once only when
    // that sum is exact (whole speed, whole progress), else added up step by step as before.
    int quietSteps() const;
    void skipSteps(int steps);
    // The steps within the run from now on, worked out afresh.
    int countQuietSteps() const;
    // A start that nobody hears is passed at once, as if sent. True when passed.
    bool passStart() {
        if (startHeard_) return false;
        startSent_ = true;
        return true;
    }
    void emit(MovementEventType type);
    static float frameOf(const SkeletonData::Animation* data, double elapsed, int runFrames) {
        if (!data || runFrames <= 0) return 0;
        return static_cast<float>(elapsed / runFrames * data->frames);
    }
    float dataFrame() const { return frameOf(data_, elapsed_, runFrames_); }

    Armature& owner_;
    // The state read and written by every frame's step first, together.
    const SkeletonData::Animation* data_ = nullptr;  // null: a silent run
    double elapsed_ = 0;
    uint64_t startFrame_ = 0;
    int runFrames_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool startSent_ = false;
    bool loop_ = false;
    bool complete_ = false;
    bool emitting_ = false;
    bool startHeard_ = false;
    // The listener is shared by the events under way: one that replaces itself while it is called
    // stays alive until that call returns.
    class Listener : public Ref {
    public:
        explicit Listener(MovementEventCallback call) : call(std::move(call)) {}
        MovementEventCallback call;
    };
    RefPtr<Listener> listener_;
    std::string movement_;
    std::string emittedName_;      // the name handed to the call-back
    bool emittedCurrent_ = false;  // it holds the current name already
    unsigned generation_ = 0;      // changes with every play and stop, so a call-back's play wins
    // The engine frame up to which the run stays quiet, known until the run changes otherwise than
    // by a quiet step (a play, a stop, a new speed, a step that may send an event). Quiet steps
    // move the run and the clock alike, so the frame holds across them; a paused figure only
    // ends its quiet too early, which costs a look at the run again, never a missed event.
    mutable uint64_t quietUntil_ = 0;
    mutable bool quietKnown_ = false;
    // The last animation looked up by name: figures play the same few again and again.
    std::string lookedUp_;
    const SkeletonData::Animation* lookedUpData_ = nullptr;
    bool movementLookedUp_ = false;  // movement_ holds the name looked up last
};

}  // namespace engine
