#pragma once
// One bone of an armature: a node placed in the armature's space by the bone's pose and its
// ancestors', showing display 0, a sprite frame, which the game replaces to dress a figure.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace engine {

class Armature;

class Bone : public Node {
public:
    static Bone* create(const std::string& name);

    const std::string& getBoneName() const { return getName(); }
    Bone* getParentBone() const { return parentBone_; }
    Armature* getArmature() const { return armature_; }

    // Replaces display 0 with the sprite frame of that name. A name the sprite-frame cache does not
    // know leaves the bone showing nothing rather than the picture it had; the empty name shows nothing.
    void changeDisplay(const std::string& spriteFrameName);
    const std::string& getDisplayName() const { return displayName_; }
    Sprite* getDisplay() const { return display_.get(); }
    // The display's box in the armature's space with every bone at rest.
    Rect restDisplayBox() const;

protected:
    Bone() = default;
    bool init() override;

private:
    friend class Armature;

    Armature* armature_ = nullptr;  // the owner, which outlives its bones' use
    Bone* parentBone_ = nullptr;
    RefPtr<Sprite> display_;
    std::string displayName_;
    // The frame the cache gave for displayName_, and the cache's generation then: while both hold,
    // hanging the same name again needs no look-up.
    SpriteFrame* cachedFrame_ = nullptr;
    uint64_t cachedGeneration_ = 0;
    AffineTransform restToArmature_;
    // restDisplayBox for the display and size it was worked out for: a figure's size is summed from
    // dozens of bones each time it is dressed, and most bones keep their picture.
    mutable Rect restBox_;
    mutable const Sprite* restBoxDisplay_ = nullptr;
    mutable Size restBoxSize_;
};

}  // namespace engine
