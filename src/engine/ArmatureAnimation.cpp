#include "engine/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Armature.h"
#include "engine/Director.h"

namespace engine {

namespace {

constexpr float kMaxSpeedScale = 1000;

}  // namespace

void ArmatureAnimation::play(const std::string& name, int tweenFrames, int loop) {
    if (lookedUp_.empty() || name != lookedUp_) {
        lookedUp_ = name;
        lookedUpData_ = owner_.getSkeleton().findAnimation(name);
        movementLookedUp_ = false;
    }
    data_ = lookedUpData_;
    quietKnown_ = false;
    // A figure plays the same animation again and again: its name is copied only when it changes.
    if (!movementLookedUp_) {
        movement_ = name;
        movementLookedUp_ = true;
        emittedCurrent_ = false;
    }
    if (tweenFrames >= 0)
        runFrames_ = std::max(1, tweenFrames);
    else
        runFrames_ = data_ ? std::max(1, data_->frames) : 1;
    loop_ = loop < 0 ? (data_ && data_->loop) : loop > 0;
    elapsed_ = 0;
    playing_ = true;
    complete_ = false;
    startSent_ = false;
    startFrame_ = Director::instance().getFrameCount();
    ++generation_;
    owner_.applyPose(data_, 0);
}

void ArmatureAnimation::stop() {
    quietKnown_ = false;
    if (playing_) ++generation_;
    playing_ = false;
    movement_.clear();
    movementLookedUp_ = false;
    emittedCurrent_ = false;
}

void ArmatureAnimation::setSpeedScale(float scale) {
    quietKnown_ = false;
    speed_ = scale >= 0 ? std::min(scale, kMaxSpeedScale) : 0;  // also NaN -> 0
}

bool ArmatureAnimation::hasMovement(const std::string& name) const {
    return owner_.getSkeleton().findAnimation(name) != nullptr;
}

namespace {

// Whole values that double sums hold exactly. Asked at every jump for every figure: the range is
// checked first (NaN fails it), then the conversion holds no fraction.
bool isWhole(double v) {
    return std::fabs(v) < 0x1p52 && v == static_cast<double>(static_cast<int64_t>(v));
}

}  // namespace

int ArmatureAnimation::quietSteps() const {
    constexpr int kMax = std::numeric_limits<int>::max();
    const uint64_t now = Director::instance().getFrameCount();
    // A horizon reached is worked out again: a count cut short (a slow speed, a pause) goes on.
    if (!quietKnown_ || quietUntil_ <= now) {
        const int steps = countQuietSteps();
        quietUntil_ =
            steps == kMax ? std::numeric_limits<uint64_t>::max() : now + static_cast<uint64_t>(steps);
        quietKnown_ = true;
    }
    if (quietUntil_ <= now) return 0;
    return static_cast<int>(std::min<uint64_t>(quietUntil_ - now, kMax));
}

int ArmatureAnimation::countQuietSteps() const {
    // The first step sends the start event, unless nobody hears it.
    if (!startSent_ && startHeard_) return 0;
    constexpr int kMax = std::numeric_limits<int>::max();
    if (speed_ == 0) return elapsed_ + kFrameSlack < runFrames_ ? kMax : 0;
    const double speed = speed_;
    if (isWhole(speed) && isWhole(elapsed_)) {
        // Steps j = 1, 2, ... stay within the run while elapsed + j speed + slack < runFrames, which
        // for whole sums is elapsed + j speed < runFrames.
        const int64_t room = runFrames_ - static_cast<int64_t>(elapsed_) - 1;
        if (room < 0) return 0;
        return static_cast<int>(std::min<int64_t>(room / static_cast<int64_t>(speed), kMax));
    }
    int steps = 0;
    for (double e = elapsed_ + speed; e + kFrameSlack < runFrames_ && steps < runFrames_; e += speed) ++steps;
    return steps;
}

void ArmatureAnimation::skipSteps(int steps) {
    if (steps > 0) passStart();
    const double speed = speed_;
    if (isWhole(speed) && isWhole(elapsed_)) {
        elapsed_ += static_cast<double>(steps) * speed;
        return;
    }
    for (int i = 0; i < steps; ++i) elapsed_ += speed;
}

void ArmatureAnimation::emit(MovementEventType type) {
    if (!listener_) return;
    // The call-back may replace itself or play again: it is held for the call and hears a copy of
    // the name. The name's copy reuses one buffer, unless an event arrives while another is being
    // handled.
    const RefPtr<Listener> listener = listener_;
    if (emitting_) {
        const std::string name = movement_;
        listener->call(&owner_, type, name);
        return;
    }
    emitting_ = true;
    if (!emittedCurrent_) {
        emittedName_ = movement_;
        emittedCurrent_ = true;
    }
    listener->call(&owner_, type, emittedName_);
    emitting_ = false;
}

void ArmatureAnimation::advance(uint64_t frame) {
    // A play started during this frame takes its first step in the next one.
    if (!playing_ || frame == startFrame_) return;
    quietKnown_ = false;
    if (stepWithinRun()) {
        owner_.applyPose(data_, dataFrame());
        return;
    }
    // A movement call-back may remove or release the armature: it lives until this step is done.
    RefPtr<Armature> keep(&owner_);
    const unsigned run = generation_;
    if (!startSent_) {
        startSent_ = true;
        if (startHeard_) {
            emit(MovementEventType::Start);
            if (run != generation_) return;
        }
    }
    elapsed_ += speed_;
    if (elapsed_ + kFrameSlack < runFrames_) {
        owner_.applyPose(data_, dataFrame());
        return;
    }
    if (loop_) {
        // A speed that covers several runs in one frame reports one loop complete for that frame.
        // Past the end by less than a run (nearly always), the remainder is the exact difference,
        // the very value fmod gives.
        const double past = elapsed_ + kFrameSlack, run = runFrames_;
        const double wrapped = past < 2 * run ? past - run : std::fmod(past, run);
        elapsed_ = std::max(0.0, wrapped - kFrameSlack);
        owner_.applyPose(data_, dataFrame());
        emit(MovementEventType::LoopComplete);
    } else {
        elapsed_ = runFrames_;
        playing_ = false;
        complete_ = true;
        owner_.applyPose(data_, dataFrame());
        emit(MovementEventType::Complete);
    }
}

}  // namespace engine
