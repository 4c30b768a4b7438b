#include "engine/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return create(actions.data(), actions.size());
}

Sequence* Sequence::create(FiniteTimeAction* const* actions, std::size_t count) {
    auto* s = new Sequence();
    // Every march step of every figure makes one: the lists are sized once.
    s->children_.reserve(count);
    int total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* a = actions[i];
        if (!a) continue;
        s->children_.push_back({RefPtr<FiniteTimeAction>(a), total});
        total = total > std::numeric_limits<int>::max() - a->frames() ? std::numeric_limits<int>::max()
                                                                      : total + a->frames();
    }
    s->setFrames(total);
    return autoreleased(s);
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stepTo(int elapsedFrames) {
    // The step of most frames: inside the timed child under way, which simply moves on.
    if (currentStarted_ && current_ < children_.size() && target_) {
        FiniteTimeAction* a = children_[current_].action.get();
        const int local = elapsedFrames - children_[current_].start;
        if (local >= 0 && local < a->frames()) {
            a->stepTo(local);
            return;
        }
    }
    advanceTo(elapsedFrames, true);
}

int Sequence::quietFrom(int elapsedFrames) const {
    if (!currentStarted_ || current_ >= children_.size() || !target_) return 0;
    const FiniteTimeAction* a = children_[current_].action.get();
    const int local = elapsedFrames - children_[current_].start;
    if (local < 0 || local >= a->frames()) return 0;
    return a->quietFrom(local);
}

void Sequence::skipTo(int elapsedFrames) {
    if (currentStarted_ && current_ < children_.size() && target_) {
        FiniteTimeAction* a = children_[current_].action.get();
        const int local = elapsedFrames - children_[current_].start;
        if (local >= 0 && local < a->frames()) {
            a->skipTo(local);
            return;
        }
    }
    stepTo(elapsedFrames);
}

void Sequence::update(float t) {
    advanceTo(static_cast<double>(t) * frames(), false);
}

void Sequence::advanceTo(double position, bool whole) {
    const int total = frames();
    // A callback may stop the sequence (target_ reset): stop walking then.
    while (current_ < children_.size() && target_) {
        FiniteTimeAction* a = children_[current_].action.get();
        const int start = children_[current_].start;
        const int len = a->frames();
        if (!currentStarted_) {
            // An easing that dips below the start (back-in) already moves the first timed child.
            const bool dipsIntoFirst = current_ == 0 && len > 0;
            if (position < start && !dipsIntoFirst) return;
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double local = position - start;
        if (current_ > 0 && local < 0) local = 0;
        // An easing that overshoots (back-out) carries the child that ends the run past its end; it is
        // finished only by the run's last call, at exactly the end.
        const bool overshoot = len > 0 && start + len == total && position > total;
        if (len > 0 && (local < len || overshoot)) {
            // Whole frames go through stepTo so nested composites hit their boundaries exactly.
            if (local >= 0 && local < len && (whole || local == std::floor(local)))
                a->stepTo(static_cast<int>(local));
            else
                a->update(static_cast<float>(local / len));
            return;
        }
        a->stepTo(len);
        a->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (current_ < children_.size() && currentStarted_) children_[current_].action->stop();
    FiniteTimeAction::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Child& c : children_) copies.push_back(static_cast<FiniteTimeAction*>(c.action->clone()));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        copies.push_back(static_cast<FiniteTimeAction*>(it->action->reverse()));
    return create(copies);
}

}  // namespace engine
