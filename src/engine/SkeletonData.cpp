/*
 * Stores bones and animations in vectors with a name-to-index map beside each, and blends
 * keyframes into poses.
 */
#include "engine/SkeletonData.h"

namespace engine {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

SkeletonData::Pose SkeletonData::Track::sample(float frame) const {
    if (keys.empty()) return {};
    if (frame <= static_cast<float>(keys.front().frame)) return keys.front().pose;
    if (frame >= static_cast<float>(keys.back().frame)) return keys.back().pose;
    // The two returns above leave only frames strictly between the first and last key, so there
    // are at least two keys here and the search stops inside the list.
    std::size_t next = 1;
    while (next < keys.size() && static_cast<float>(keys[next].frame) < frame) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    // With keys at frames 10 and 20, frame 15 gives t = 0.5. Equal neighbouring frames would
    // divide by zero, so frames must rise strictly.
    const float t = (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame);
    return {lerp(a.pose.x, b.pose.x, t), lerp(a.pose.y, b.pose.y, t),
            lerp(a.pose.rotation, b.pose.rotation, t), lerp(a.pose.scaleX, b.pose.scaleX, t),
            lerp(a.pose.scaleY, b.pose.scaleY, t)};
}

int SkeletonData::findBone(std::string_view name) const {
    auto it = boneIndex_.find(name);
    return it == boneIndex_.end() ? -1 : it->second;
}

const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view name) const {
    auto it = animationIndex_.find(name);
    // The pointer refers into the vector, so a later addAnimation may invalidate it.
    return it == animationIndex_.end() ? nullptr : &animations_[it->second];
}

void SkeletonData::addBone(Bone bone) {
    // The index is taken and the name copied before the push moves the bone away. A repeated name
    // would keep its first index.
    boneIndex_.emplace(bone.name, static_cast<int>(bones_.size()));
    bones_.push_back(std::move(bone));
}

void SkeletonData::addAnimation(Animation animation) {
    animationIndex_.emplace(animation.name, static_cast<int>(animations_.size()));
    animations_.push_back(std::move(animation));
}

}  // namespace engine
