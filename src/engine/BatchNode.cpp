/*
 * A container node that checks a child's dynamic type before handing it to Node::addChild.
 */
#include "engine/BatchNode.h"

#include <cstdio>

#include "engine/Armature.h"

namespace engine {

BatchNode* BatchNode::create() {
    return createWith(new BatchNode());
}

void BatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // A null child returns earlier, silently; this test reports the wrong type.
    if (!dynamic_cast<Armature*>(child)) {
        std::fprintf(stderr, "BatchNode: refused a child that is not an armature\n");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
