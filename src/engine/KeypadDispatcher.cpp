/*
 * Keeps the key listeners in the order they were added, without nulls or duplicates, and calls
 * them in reverse.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (handler && !hasHandler(handler)) handlers_.push_back(handler);
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void KeypadDispatcher::dispatchBack() {
    // A callback may add or remove handlers, so the loop walks a copy and skips those that an
    // earlier callback removed.
    const std::vector<KeypadHandler*> snapshot(handlers_.rbegin(), handlers_.rend());
    for (KeypadHandler* h : snapshot)
        if (hasHandler(h)) h->keyBackClicked();
}

}  // namespace engine
