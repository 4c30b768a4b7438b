/*
 * Keeps animations by name and fills that map from property lists. Reading a file first loads the
 * sheets it names into the sprite-frame cache, then builds each animation by looking its frames up
 * there, so the sheets must come before the look-ups. Missing frames and files without animations
 * are reported on stderr, and reading goes on with whatever is left.
 */
#include "engine/AnimationCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/PlistReader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextNumber.h"

namespace engine {

namespace {

void reportMissingFrame(const std::string& animation, const std::string& frame) {
    std::fprintf(stderr, "AnimationCache: animation %s names a missing sprite frame %s\n", animation.c_str(),
                 frame.c_str());
}

}  // namespace

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation leaves an entry of that name as it was; any other replaces it.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
    animations_.clear();
}

std::size_t AnimationCache::addAnimationsWithFile(const std::string& plistName) {
    std::string error;
    const PlistValue file = PlistReader::readDictionary(plistName, &error);
    const PlistValue& animations = file.get("animations");
    if (!animations.isDict() || animations.empty()) {
        // The colon and reason appear only when the reader gave an error; a file that reads well
        // but holds no animations prints its name alone.
        std::fprintf(stderr, "AnimationCache: no animations in %s%s%s\n", plistName.c_str(),
                     error.empty() ? "" : ": ", error.c_str());
        return 0;
    }

    SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (const PlistValue& sheet : file.get("properties").get("spritesheets").elements())
        if (sheet.isText() && !sheet.asText().empty()) frames.addSpriteFramesWithFile(sheet.asText());

    std::size_t added = 0;
    for (const auto& [name, entry] : animations.entries()) {
        if (!entry.isDict()) continue;
        Animation* animation = Animation::create();
        // The older style gives each frame one unit of "delay" seconds.
        const bool perUnit = entry.contains("delayPerUnit");
        // With delayPerUnit 0.1, a frame of 2 delayUnits shows for 0.2 seconds.
        animation->setDelayPerUnit(textToFloat(entry.textOf(perUnit ? "delayPerUnit" : "delay")));
        // Clamped while still signed: -1 cast straight to unsigned would become a huge loop count,
        // which setLoops would accept.
        if (entry.contains("loops"))
            animation->setLoops(static_cast<unsigned>(std::max(1, textToInt(entry.textOf("loops")))));
        animation->setRestoreOriginalFrame(textToBool(entry.textOf("restoreOriginalFrame")));
        for (const PlistValue& item : entry.get("frames").elements()) {
            const bool detailed = item.isDict();
            const std::string& frameName = detailed ? item.textOf("spriteframe") : item.asText();
            SpriteFrame* frame = frames.spriteFrameByName(frameName);
            if (!frame) {
                reportMissingFrame(name, frameName);
                // The remaining frames close up, so the animation gets shorter by the missing
                // frame's units.
                continue;
            }
            const float units =
                detailed && item.contains("delayUnits") ? textToFloat(item.textOf("delayUnits")) : 1;
            animation->addSpriteFrame(frame, units);
        }
        // Skipping the store also leaves an animation cached earlier under this name in place.
        if (animation->getFrames().empty()) continue;
        animations_[name] = animation;
        ++added;
    }
    return added;
}

}  // namespace engine
