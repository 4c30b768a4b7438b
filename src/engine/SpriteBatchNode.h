#pragma once
// Sprites of one texture drawn together in one pass. Only sprites showing that texture may join;
// anything else is refused (with a line on stderr) instead of being drawn from the wrong picture.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
  public:
    static SpriteBatchNode* create(const std::string& pictureName);

    using Node::addChild;
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;

    const std::string& getTextureName() const { return textureName_; }
    // Null when the picture's file is missing; sprites of that name are still accepted.
    Texture2D* getTexture() const { return texture_.get(); }

  protected:
    SpriteBatchNode() = default;

  private:
    std::string textureName_;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
