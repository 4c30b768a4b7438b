#pragma once
// A full-screen node that can take touches and the back key while it is in the running scene.
#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/TouchHandler.h"

namespace engine {

class Layer : public Node, public TouchHandler, public KeypadHandler {
public:
    static Layer* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower priorities see touches first.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool onTouchBegan(const Touch& touch) override { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    bool init() override;

private:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallows_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
