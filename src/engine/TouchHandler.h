#pragma once
#include "engine/Touch.h"

namespace engine {

// Receives the touches it claimed in onTouchBegan; a swallowing handler also hides them from the
// handlers after it.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& touch) {}
    virtual void onTouchEnded(const Touch& touch) {}
    virtual void onTouchCancelled(const Touch& touch) {}
};

}  // namespace engine
