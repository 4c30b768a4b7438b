#pragma once
// Runs every action of every node once per frame, in the order the actions were started, so that
// call-backs due in the same frame fire in that order. A node keeps a reference while it has
// running actions, so a call-back can always reach its target.
#include <cstddef>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

class ActionManager {
public:
    // Starts the action on the target; it is stepped from the next frame on.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t runningActionsOnTarget(const Node* target) const;
    std::size_t runningActions() const;

    void update();
    // Frames to come in which every running action only carries its target along (no call-back,
    // no action ends); the largest int when none runs.
    int quietFrames() const;
    // Lives through that many such frames at once: every action and target as stepping leaves them.
    void skipFrames(int frames);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool alive;
    };
    void kill(Entry& e);
    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
    int updating_ = 0;  // passes under way
};

}  // namespace engine
