#pragma once
// Delivers touches to handlers by priority (lower first; equal priorities: the later registered
// first, so the layer on top sees the touch first). Multi-touch: each finger is tracked separately.
#include <map>
#include <vector>

#include "engine/Touch.h"

namespace engine {

class TouchHandler;

class TouchDispatcher {
public:
    void addHandler(TouchHandler* handler, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    bool hasHandler(const TouchHandler* handler) const;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void clear();

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        unsigned order;
    };
    template <class F>
    void deliver(int id, Vec2 location, F&& call, bool finish);

    std::vector<Entry> handlers_;
    std::map<int, Touch> touches_;
    std::map<int, std::vector<TouchHandler*>> claims_;
    unsigned nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
