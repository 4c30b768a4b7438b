#pragma once
// One skeleton as read from its file: bones in file order (a parent always before its children)
// and named animations whose keyframes move bones within their parents.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SkeletonData {
public:
    // Where a bone sits in its parent: position, rotation in degrees (clockwise) and scale.
    struct Pose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        bool operator==(const Pose&) const = default;
    };
    struct Bone {
        std::string name;
        int parent = -1;  // index of the parent bone, -1 for a root
        Pose pose;
        int zOrder = 0;
        std::string display;  // sprite-frame name of display 0; empty shows nothing
    };
    struct Key {
        int frame = 0;
        Pose pose;
    };
    // The keys of one bone in one animation, by rising frame.
    struct Track {
        int bone = -1;
        std::vector<Key> keys;
        // The pose at a data frame, linear between keys and held before the first and after the last.
        Pose sample(float frame) const;
    };
    struct Animation {
        std::string name;
        int frames = 1;  // length in the file's own frames; a play stretches it over its tween
        bool loop = false;
        std::vector<Track> tracks;
    };

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // Index of the bone, or -1.
    int findBone(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

    // Building, for the reader. A bone's parent must already be there.
    void addBone(Bone bone);
    void addAnimation(Animation animation);

private:
    // Names are looked up as views: a figure asks for an animation at every play, and most names
    // are too long to be copied without an allocation.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    std::vector<Bone> bones_;
    std::vector<Animation> animations_;
    NameIndex boneIndex_;
    NameIndex animationIndex_;
};

}  // namespace engine
