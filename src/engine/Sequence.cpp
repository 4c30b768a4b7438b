#include "engine/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    int total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        s->starts_.push_back(total);
        total += a->frames();
    }
    s->setFrames(total);
    return autoreleased(s);
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stepTo(int elapsedFrames) { advanceTo(elapsedFrames); }

void Sequence::update(float t) { advanceTo(static_cast<double>(t) * frames()); }

void Sequence::advanceTo(double position) {
    // A callback may stop the sequence (target_ reset): stop walking then.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* a = actions_[current_].get();
        const int start = starts_[current_];
        if (position < start) return;
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const int len = a->frames();
        const double local = position - start;
        if (len > 0 && local < len) {
            // Whole frames go through stepTo so nested composites hit their boundaries exactly.
            if (local == static_cast<int>(local))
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
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        copies.push_back(static_cast<FiniteTimeAction*>((*it)->reverse()));
    return create(copies);
}

}  // namespace engine
