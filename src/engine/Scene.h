#pragma once
// The root of what the director shows; placed at the origin with the design size.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // A transition scene runs its two scenes' life cycle itself (see TransitionScene).
    virtual bool isTransition() const { return false; }

protected:
    bool init() override;
};

}  // namespace engine
