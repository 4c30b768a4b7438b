#include "engine/TransitionScene.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/FrameTime.h"

namespace engine {

TransitionScene* TransitionScene::create(TransitionKind kind, float seconds, Scene* incoming) {
    const int number = static_cast<int>(kind);
    if (number < 1 || number > kTransitionKindCount || !incoming) return nullptr;
    Scene* running = Director::instance().getRunningScene();
    if (incoming == running) return nullptr;
    TransitionScene* t = createWith(new TransitionScene());
    t->kind_ = kind;
    t->frames_ = framesFor(seconds);
    t->incoming_ = incoming;
    t->outgoing_ = running;
    return t;
}

float TransitionScene::progress() const {
    return std::min(1.0f, static_cast<float>(elapsed_) / static_cast<float>(frames_));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director& director = Director::instance();
    // Read while the director is putting this transition in place: a replace cleans the covered
    // scene at the end, a push keeps it for the way back.
    cleanOutgoing_ = director.isSendCleanupToScene();
    director.getTouchDispatcher().setEnabled(false);
    if (outgoing_) outgoing_->onExitTransitionDidStart();
    incoming_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float) {
    if (finished_) return;
    if (++elapsed_ < frames_) return;
    finished_ = true;
    unscheduleUpdate();
    Director::instance().replaceScene(incoming_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().getTouchDispatcher().setEnabled(true);
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
    if (finished_) {
        // The director does not enter the new scene again: it has been running since the start.
        incoming_->onEnterTransitionDidFinish();
    } else if (incoming_->isRunning()) {
        // Cut short (another scene change, or the end of the game): the new scene never shows.
        incoming_->onExitTransitionDidStart();
        incoming_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanOutgoing_ && outgoing_) outgoing_->cleanup();
    if (!finished_) incoming_->cleanup();
}

}  // namespace engine
