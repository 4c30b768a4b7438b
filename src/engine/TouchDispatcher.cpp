/*
 * Keeps a sorted handler list, the last known state of each finger, and the handlers that claimed
 * it. A touch that begins is offered down the list, and its later events go only to the claimants
 * through deliver. Handlers are held as plain pointers, so they must be removed before they are
 * destroyed.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/TouchHandler.h"

namespace engine {

void TouchDispatcher::addHandler(TouchHandler* handler, int priority, bool swallows) {
    if (!handler || hasHandler(handler)) return;
    handlers_.push_back({handler, priority, swallows, ++nextOrder_});
    // Registering priorities 0, 0 and -1 in that order gives the third, then the second, then the
    // first.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
    });
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const Entry& e) { return e.handler == handler; }),
                    handlers_.end());
    // Claims are dropped too, so a handler that leaves and registers again does not receive the
    // rest of an old touch.
    for (auto& [id, claimed] : claims_) claimed.erase(std::remove(claimed.begin(), claimed.end(), handler), claimed.end());
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& e) { return e.handler == handler; });
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // Disabling stops only new touches; fingers already tracked still move and end.
    if (!enabled_ || touches_.count(id)) return;
    Touch t{id, location, location, location};
    touches_[id] = t;
    claims_[id];
    // Handlers may register or leave while a touch is handed out: walk a snapshot.
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
        // A handler called earlier in this loop may have removed this one.
        if (!hasHandler(e.handler)) continue;
        if (e.handler->onTouchBegan(t)) {
            claims_[id].push_back(e.handler);
            if (e.swallows) break;
        }
    }
}

template <class F>
void TouchDispatcher::deliver(int id, Vec2 location, F&& call, bool finish) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch& t = it->second;
    t.previousLocation = t.location;
    t.location = location;
    const Touch copy = t;
    const std::vector<TouchHandler*> claimed = claims_[id];
    // The finger is forgotten before the calls, so a handler may start a new touch with the same
    // id. The copies above stay valid meanwhile.
    if (finish) {
        touches_.erase(id);
        claims_.erase(id);
    }
    for (TouchHandler* h : claimed)
        if (hasHandler(h)) call(h, copy);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    deliver(id, location, [](TouchHandler* h, const Touch& t) { h->onTouchMoved(t); }, false);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    deliver(id, location, [](TouchHandler* h, const Touch& t) { h->onTouchEnded(t); }, true);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    deliver(id, location, [](TouchHandler* h, const Touch& t) { h->onTouchCancelled(t); }, true);
}

void TouchDispatcher::clear() {
    handlers_.clear();
    touches_.clear();
    claims_.clear();
}

}  // namespace engine
