#pragma once
// Base of every timed action. An action is stepped once per frame by the ActionManager from the
// frame after it was started; a timed action of n frames ends on its n-th step, exactly on its end
// value. Instant actions last 0 frames and act on their first step.
#include <cstddef>

#include "engine/Ref.h"
#include "engine/SmallObjectPool.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Every move of a figure makes a few actions that end a second later: from the small-object
    // pool.
    static void* operator new(std::size_t size) { return SmallObjectPool::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) { SmallObjectPool::deallocateObject(p, size); }

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by one frame.
    virtual void step() = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    // A fresh, not started copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased); actions without a reverse return a clone.
    virtual Action* reverse() const { return clone(); }
    // How many of the coming steps only carry the target along its way: no call-back, no child
    // started or stopped, not the last step. A clock that jumps may take them all at once through
    // skipSteps. 0: the next step may matter to somebody, so it is taken on its own frame.
    virtual int quietSteps() const { return 0; }
    // Takes that many quiet steps, leaving the action and its target as stepping them would.
    virtual void skipSteps(int steps) {}

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known length in frames. Its progress t runs from 0 to 1 (easings may pass values
// outside that range); update(1) is always the last call of a finished run.
class FiniteTimeAction : public Action {
public:
    int frames() const { return frames_; }
    float duration() const;

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        elapsed_ = 0;
    }
    void step() override {
        ++elapsed_;
        stepTo(elapsed_);
    }
    bool isDone() const override { return elapsed_ >= (frames_ > 0 ? frames_ : 1); }
    int quietSteps() const override { return quietFrom(elapsed_); }
    void skipSteps(int steps) override {
        elapsed_ += steps;
        skipTo(elapsed_);
    }
    // The quiet steps after whole frame elapsedFrames of the run, the last one stepped to.
    virtual int quietFrom(int elapsedFrames) const;
    // Brings the run to whole frame elapsedFrames when the frames since the last one stepped to
    // were quiet: the state stepTo gives after stepping each of them.
    virtual void skipTo(int elapsedFrames) { stepTo(elapsedFrames); }
    // The target's state follows from the run's progress alone (where it started and how far it
    // is), never from the steps before: a move, a turn, a fade, a wait.
    virtual bool onlyInterpolates() const { return false; }
    // Moves the action to a whole frame of its run; composites use this to hit boundaries exactly.
    virtual void stepTo(int elapsedFrames);
    // Sets the progress of the run.
    virtual void update(float t) {}
    int elapsed() const { return elapsed_; }

protected:
    // Timed actions: n = max(1, round(60 seconds)).
    void setDuration(float seconds);
    void setFrames(int frames) { frames_ = frames; }

private:
    int frames_ = 0;
    int elapsed_ = 0;
};

// Convenience for create() functions: takes the creator's reference into the autorelease pool.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine
