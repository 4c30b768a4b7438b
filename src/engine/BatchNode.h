#pragma once
// Armatures drawn together: the battle hangs all its figures here so that they are drawn in one
// pass from the shared parts sheet. Only armatures may join; anything else is refused with a line
// on stderr.
#include "engine/Node.h"

namespace engine {

class BatchNode : public Node {
public:
    static BatchNode* create();

    using Node::addChild;
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;

protected:
    BatchNode() = default;
};

}  // namespace engine
