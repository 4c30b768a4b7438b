/*
 * Maps a position on one long timeline to a run of the inner action and a place within that run.
 * stepTo and update both lead to advanceTo, which starts, steps and stops the inner action at the
 * run boundaries; completed_ and innerStarted_ record how far it has come. skipTo goes straight to
 * the inner action while the position stays inside the current run.
 */
#include "engine/Repeat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    // Multiplied in 64 bits and then capped, since 100000 frames run 50000 times would not fit an
    // int.
    const int64_t total = static_cast<int64_t>(action->frames()) * times;
    r->setFrames(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
    return autoreleased(r);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stepTo(int elapsedFrames) {
    advanceTo(elapsedFrames);
}

int Repeat::quietFrom(int elapsedFrames) const {
    if (!innerStarted_ || !target_ || completed_ >= times_) return 0;
    // Frame within the current run: with runs of 30 frames and two completed, frame 70 is local
    // 10. Outside the run the answer is 0, so that the boundary is stepped normally.
    const int64_t local = elapsedFrames - static_cast<int64_t>(completed_) * inner_->frames();
    if (local < 0 || local >= inner_->frames()) return 0;
    return inner_->quietFrom(static_cast<int>(local));
}

void Repeat::skipTo(int elapsedFrames) {
    if (innerStarted_ && target_ && completed_ < times_) {
        const int64_t local = elapsedFrames - static_cast<int64_t>(completed_) * inner_->frames();
        if (local >= 0 && local < inner_->frames()) {
            inner_->skipTo(static_cast<int>(local));
            return;
        }
    }
    stepTo(elapsedFrames);
}

void Repeat::update(float t) {
    advanceTo(static_cast<double>(t) * frames());
}

void Repeat::advanceTo(double position) {
    const int len = inner_->frames();
    // A callback may stop the repeat (target_ reset): stop walking then.
    while (completed_ < times_ && target_) {
        if (!innerStarted_) {
            // Like the first child of a sequence, the first run follows an easing below the start.
            if (position < 0 && (completed_ > 0 || len == 0)) return;
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // One call may cross several runs: with three runs of 10 frames, position 25 finishes two
        // and leaves the third at 5. Completed runs are not undone, so a position before the
        // current run holds at its start.
        const double start = static_cast<double>(completed_) * len;
        double local = position - start;
        if (completed_ > 0 && local < 0) local = 0;
        const bool lastRun = completed_ + 1 == times_;
        // Past the end the last run stays open and follows the overshoot: with two runs of 10,
        // position 22 gives update(1.2). Exactly 20 completes it.
        if (len > 0 && (local < len || (lastRun && position > frames()))) {
            if (local >= 0 && local < len && local == std::floor(local))
                inner_->stepTo(static_cast<int>(local));
            else
                inner_->update(static_cast<float>(local / len));
            return;
        }
        inner_->stepTo(len);
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    FiniteTimeAction::stop();
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

Repeat* Repeat::reverse() const {
    return create(static_cast<FiniteTimeAction*>(inner_->reverse()), times_);
}

}  // namespace engine
