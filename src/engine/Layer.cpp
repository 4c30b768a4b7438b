/*
 * Connects a node to the touch and key dispatchers for as long as it is on stage. Setters record
 * the wish, and registration happens at once only if the layer is running; otherwise onEnter does
 * it later. onExit takes the registrations back but keeps the flags, so entering again restores
 * them.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() { return createWith(new Layer()); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::registerTouch() {
    Director::instance().getTouchDispatcher().addHandler(this, touchPriority_, swallows_);
}

void Layer::unregisterTouch() { Director::instance().getTouchDispatcher().removeHandler(this); }

void Layer::setTouchEnabled(bool enabled) {
    // Returning on an unchanged value keeps a running layer from registering twice.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    enabled ? registerTouch() : unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // The dispatcher receives the priority as an argument of addHandler, so a change is passed on
    // by removing the handler and adding it again.
    if (touchEnabled_ && isRunning()) unregisterTouch(), registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (touchEnabled_ && isRunning()) unregisterTouch(), registerTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    auto& keys = Director::instance().getKeypadDispatcher();
    enabled ? keys.addHandler(this) : keys.removeHandler(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) Director::instance().getKeypadDispatcher().addHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouch();
    if (keypadEnabled_) Director::instance().getKeypadDispatcher().removeHandler(this);
    Node::onExit();
}

}  // namespace engine
