#pragma once
// Named pictures of the sprite sheets. A sheet is a property list: a "frames" dictionary of frame
// name -> placement ("frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated", "sourceSize" "{w,h}",
// or the newer "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"), and
// "metadata" -> "textureFileName", the sheet's picture, named relative to the sheet's folder.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    // Adds the frames of a sheet; a name already known keeps its first frame. A sheet is read once
    // until its frames are removed. False when the sheet gave no frames.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // The same with the sheet's picture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no sheet has a frame of that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistName);
    void removeSpriteFrames();
    std::size_t spriteFrameCount() const { return frames_.size(); }
    // Changes whenever a name may find another frame than before (frames added or removed), so
    // that a figure dressed again with the names it shows knows its frames are still the cache's.
    uint64_t generation() const { return generation_; }

    // Sheet notation: "{{x,y},{w,h}}" and "{x,y}"; missing or malformed numbers read as 0.
    static Rect parseRect(const std::string& text);
    static Vec2 parsePoint(const std::string& text);
    static Size parseSize(const std::string& text);

  private:
    SpriteFrameCache() = default;
    bool addSheet(const std::string& plistName, const std::string* textureName);

    // Thousands of names, asked for bone by bone whenever a figure is dressed.
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // The frames each loaded sheet brought in, so that removing a sheet leaves frames of the same
    // name that came from elsewhere alone.
    std::map<std::string, std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>> sheets_;
    uint64_t generation_ = 0;
};

}  // namespace engine
