/*
 * Runs several timed actions side by side on one target, over a length equal to the longest of
 * them. Both ways of driving it, whole frames through stepTo and a fraction of the run through
 * update, end in advanceTo, which moves the children to the same position and retires each at its
 * own end. The finished_ flags keep retired children out of stepping, skipping and stopping until
 * startWithTarget clears them.
 */
#include "engine/Spawn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/DelayTime.h"
#include "engine/FrameTime.h"
#include "engine/Sequence.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    int longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        longest = std::max(longest, a->frames());
    }
    // Sized after null entries were dropped, so flag i belongs to child i.
    s->finished_.assign(s->actions_.size(), 0);
    s->setFrames(longest);
    return autoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stepTo(int elapsedFrames) {
    advanceTo(elapsedFrames);
}

int Spawn::quietFrom(int elapsedFrames) const {
    if (!target_) return 0;
    int quiet = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const FiniteTimeAction* a = actions_[i].get();
        // A child at or past its end still has to be finished by a step, so there is no quiet
        // left.
        if (elapsedFrames < 0 || elapsedFrames >= a->frames()) return 0;
        quiet = std::min(quiet, a->quietFrom(elapsedFrames));
        if (quiet == 0) return 0;
    }
    return quiet == std::numeric_limits<int>::max() ? 0 : quiet;
}

void Spawn::skipTo(int elapsedFrames) {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->skipTo(elapsedFrames);
}

void Spawn::update(float t) {
    advanceTo(static_cast<double>(t) * frames());
}

void Spawn::advanceTo(double position) {
    const int total = frames();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // A callback may stop the spawn (target_ reset): leave the other children alone then.
        if (!target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const int len = a->frames();
        // The longest children follow an easing outside the run (below 0, past the end) until the
        // run's last call; the shorter ones wait at their start or stay at their end.
        const bool longest = len == total;
        // With children of 10 and 30 frames, position 10 ends the first, while position 33 drives
        // the second with 1.1 and only position 30 ends it.
        if (len > 0 && (position < len || (longest && position > total))) {
            const double local = longest ? position : std::max(0.0, position);
            if (local >= 0 && local < len && local == std::floor(local))
                a->stepTo(static_cast<int>(local));
            else
                a->update(static_cast<float>(local / len));
            continue;
        }
        // Flagged before the last step, whose callback may stop the spawn: Spawn::stop then passes
        // over this child, and it is stopped once, below.
        finished_[i] = 1;
        a->stepTo(len);
        a->stop();
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) {
        auto* back = static_cast<FiniteTimeAction*>(a->reverse());
        const int wait = frames() - a->frames();
        // A 10-frame child of a 30-frame spawn ran in frames 0 to 10, so its reverse waits 20
        // frames and runs from 20 to 30.
        if (wait > 0) back = Sequence::create({DelayTime::create(wait * kFrameSeconds), back});
        copies.push_back(back);
    }
    return create(copies);
}

}  // namespace engine
