/*
 * Ties a batch to one picture name at creation and filters what may be added under it. addChild
 * passes a child on to Node only after the type and name checks; a refused child leaves the batch
 * unchanged.
 */
#include "engine/SpriteBatchNode.h"

#include <cstdio>

#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& pictureName) {
    SpriteBatchNode* batch = createWith(new SpriteBatchNode());
    batch->textureName_ = pictureName;
    batch->texture_ = TextureCache::instance().addImage(pictureName);
    return batch;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        std::fprintf(stderr, "SpriteBatchNode: refused a child that is not a sprite (batch of %s)\n",
                     textureName_.c_str());
        return;
    }
    // Names are compared, not texture pointers, because two different missing pictures would both
    // have null pointers and seem to match.
    if (sprite->getTextureName() != textureName_) {
        std::fprintf(stderr, "SpriteBatchNode: refused a sprite of %s (batch of %s)\n",
                     sprite->getTextureName().c_str(), textureName_.c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace engine
