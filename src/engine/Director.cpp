/*
 * Steps frames and moves between scenes. Scene requests change the stack at once but only note the
 * incoming scene in next_; mainLoop() makes the switch after the frame's actions, updates and
 * timers, so a scene is not torn down under its own call-backs. Ending is deferred likewise, to
 * the top of the next frame. advance() skips frames that both the action manager and the scheduler
 * report as quiet, then runs one in full.
 */
#include "engine/Director.h"

#include <algorithm>
#include <limits>

#include "engine/AutoreleasePool.h"
#include "engine/Scene.h"

namespace engine {

Director::Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    stack_.push_back(RefPtr<Scene>(scene));
    running_ = scene;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    sendCleanup_ = true;
    // The outgoing scene leaves the stack here, but running_ keeps it alive until the switch. A
    // second replacement in the same frame overwrites the first.
    stack_.back() = scene;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // The covered scene stays on the stack and will come back, so it is exited without clean-up.
    sendCleanup_ = false;
    stack_.push_back(RefPtr<Scene>(scene));
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        // running_ still holds the last scene, which releaseScenes() exits and cleans in the next
        // frame.
        end();
        return;
    }
    sendCleanup_ = true;
    next_ = stack_.back();
}

void Director::applyNextScene() {
    // Holds the old scene through the switch, since assigning running_ below may drop its last
    // other reference.
    RefPtr<Scene> old = running_;
    RefPtr<Scene> incoming = next_;
    next_.reset();
    if (old && old->isRunning() && !incoming->isTransition()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    // A transition keeps the scene it covers running and cleans it itself when it ends.
    if (old && sendCleanup_ && !incoming->isTransition()) old->cleanup();
    running_ = incoming;
    // The scene a transition brings in has been running since the transition started.
    if (!running_->isRunning()) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop() {
    // Tested before animating_, so a pending end is carried out even while the loop is stopped.
    if (endPending_) {
        releaseScenes();
        endPending_ = false;
        ended_ = true;
    }
    if (ended_ || !animating_) return;
    ++frames_;
    ++visited_;
    scheduler_.beginFrame();
    mainThread_.runPending();
    actions_.update();
    scheduler_.runUpdates();
    scheduler_.runTimers();
    if (next_) applyNextScene();
    // Comes after the scene change, so objects autoreleased in onEnter() or onExit() go in this
    // frame too.
    AutoreleasePool::instance().drain();
    if (drawHook_ && running_) drawHook_(*running_);
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames && !ended_; ++i) mainLoop();
}

uint64_t Director::quietFrames(uint64_t limit) const {
    if (!jumping_ || drawHook_ || endPending_ || ended_ || !animating_ || next_ || !mainThread_.empty())
        return 0;
    const int actions = actions_.quietFrames();
    if (actions <= 0) return 0;
    const int scheduled = scheduler_.quietFrames();
    if (scheduled <= 0) return 0;
    return std::min<uint64_t>(limit, static_cast<uint64_t>(std::min(actions, scheduled)));
}

uint64_t Director::advance(uint64_t maxFrames) {
    if (maxFrames == 0) return 0;
    // One frame is kept back for the full step, and the int limit fits skipFrames(). With
    // maxFrames 60, actions quiet for 20 and the scheduler for 35, 20 frames are skipped and 21
    // returned.
    const uint64_t quiet = quietFrames(std::min<uint64_t>(maxFrames - 1, std::numeric_limits<int>::max()));
    if (quiet > 0) {
        // In the frame order: actions, then per-frame updates, then timers.
        const int n = static_cast<int>(quiet);
        frames_ += quiet;
        actions_.skipFrames(n);
        scheduler_.skipFrames(n);
        AutoreleasePool::instance().drain();
    }
    mainLoop();
    return quiet + 1;
}

void Director::releaseScenes() {
    next_.reset();
    if (running_) {
        if (running_->isRunning()) {
            running_->onExitTransitionDidStart();
            running_->onExit();
        }
        running_->cleanup();
    }
    running_.reset();
    stack_.clear();
}

void Director::reset() {
    // Scenes go first, so their exit and clean-up still find the actions, timers and dispatchers
    // in place.
    releaseScenes();
    actions_.clear();
    scheduler_.clear();
    touches_.clear();
    keypad_.clear();
    mainThread_.clear();
    // Drained after the clears, so objects that only the pool still holds are freed here.
    AutoreleasePool::instance().drain();
    frames_ = 0;
    visited_ = 0;
    jumping_ = false;
    animating_ = true;
    ended_ = endPending_ = false;
    sendCleanup_ = false;
    depthTest_ = false;
    drawHook_ = nullptr;
}

}  // namespace engine
