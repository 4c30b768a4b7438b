#pragma once
// Named sprite-frame animations. Animation files are property lists with an "animations"
// dictionary of name -> {"frames": frame names, "delay": seconds per frame}, or in the newer style
// {"delayPerUnit", "frames": [{"spriteframe", "delayUnits"}], "loops", "restoreOriginalFrame"};
// "properties" -> "spritesheets" may name sheets to load first. Frames are looked up in the
// sprite-frame cache when the file is read.
#include <map>
#include <string>

#include "engine/Animation.h"
#include "engine/RefPtr.h"

namespace engine {

class AnimationCache {
  public:
    static AnimationCache& instance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is no animation of that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    // Adds the animations of a file; one that finds none of its frames is left out, so that its
    // name reads as missing. The number of animations added.
    std::size_t addAnimationsWithFile(const std::string& plistName);
    std::size_t animationCount() const { return animations_.size(); }

  private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
