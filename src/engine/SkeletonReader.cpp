/*
 * Turns skeleton XML into a SkeletonData through a SAX delegate. The delegate keeps the names of
 * the open elements, and the depth together with the parent's name decides which reader handles a
 * new element. Bones go into the skeleton as soon as they are read, whereas tracks and keys gather
 * in one pending animation that is added when its element closes. Since tracks and parents are
 * resolved to indices at once, a bone must appear before whatever refers to it. The two entry
 * points differ only in where the text comes from and return the skeleton only after a successful
 * parse.
 */
#include "engine/SkeletonReader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr float kMaxCoordinate = 100000;
constexpr float kMaxScale = 1000;
constexpr int kMaxZOrder = 1000000;

// The whole text must be consumed, so "12px", an empty text or a leading space gives no value.
// from_chars also accepts "inf" and "nan", which is why finiteness is tested separately.
std::optional<float> toFloat(const std::string& text, float limit) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

// Both bounds are inclusive. Trailing characters, as in "3.5", and numbers too large for an int
// are refused as well, so an absent attribute read as empty text fails here too.
std::optional<int> toInt(const std::string& text, int low, int high) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < low || v > high) return std::nullopt;
    return v;
}

// Walks the document element by element; the first fault aborts the parse at its place.
class SkeletonDelegate : public SaxDelegate {
public:
    std::shared_ptr<SkeletonData> skeleton = std::make_shared<SkeletonData>();
    bool sawRoot = false;

    void startElement(const std::string& name, const SaxAttributes& attrs) override {
        if (aborted()) return;  // nothing more is read once a fault has stopped the skeleton
        // Taken before the push, so it counts the ancestors: 0 for the root, 1 for a bone or
        // animation, 2 for a track and 3 for a key. The parent's name is then at open_[depth - 1].
        const std::size_t depth = open_.size();
        open_.push_back(name);
        if (depth == 0) {
            if (name != "skeleton") return abort("the root element must be <skeleton>, not <" + name + ">");
            sawRoot = true;
        } else if (depth == 1 && name == "bone") {
            readBone(attrs);
        } else if (depth == 1 && name == "animation") {
            readAnimation(attrs);
        } else if (depth == 2 && name == "track" && open_[1] == "animation") {
            readTrack(attrs);
        } else if (depth == 3 && name == "key" && open_[2] == "track") {
            readKey(attrs);
        } else {
            // Depth is at least 1 here because the root case is handled first, so the parent index
            // is valid.
            abort("unexpected <" + name + "> inside <" + open_[depth - 1] + ">");
        }
    }

    void endElement(const std::string& name) override {
        // The name is still on the stack at this point, so a size of 2 means an animation directly
        // below the root. Adding it only now means its tracks and keys are complete when it is
        // moved into the skeleton.
        if (name == "animation" && open_.size() == 2) skeleton->addAnimation(std::move(animation_));
        if (!open_.empty()) open_.pop_back();
    }

private:
    // A pose attribute: absent keeps the given value, present must be a number within its limit.
    bool poseField(const SaxAttributes& attrs, const char* name, float limit, float& out) {
        const std::string& text = attrs.get(name);
        // An empty value counts as absent, so x="" leaves the caller's default in place.
        if (text.empty()) return true;
        auto v = toFloat(text, limit);
        if (!v) {
            abort(std::string("attribute ") + name + " is not a number within +-" +
                  std::to_string(static_cast<int>(limit)) + ": '" + text + "'");
            return false;
        }
        out = *v;
        return true;
    }

    bool readPose(const SaxAttributes& attrs, SkeletonData::Pose& pose) {
        // The chain stops at the first bad field, so later fields are not read after an abort. The
        // defaults already in pose decide what absent attributes mean: the identity pose for a
        // bone, the bone's own pose for a key.
        return poseField(attrs, "x", kMaxCoordinate, pose.x) &&
               poseField(attrs, "y", kMaxCoordinate, pose.y) &&
               poseField(attrs, "rotation", kMaxCoordinate, pose.rotation) &&
               poseField(attrs, "scaleX", kMaxScale, pose.scaleX) &&
               poseField(attrs, "scaleY", kMaxScale, pose.scaleY);
    }

    void readBone(const SaxAttributes& attrs) {
        if (!skeleton->animations().empty()) return abort("bones must come before the animations");
        if (skeleton->bones().size() >= SkeletonReader::kMaxBones) return abort("too many bones");
        SkeletonData::Bone bone;
        bone.name = attrs.get("name");
        if (bone.name.empty()) return abort("a bone needs a name");
        // The name index keeps only the first entry for a name, so a second bone of that name
        // could not be found by tracks or children.
        if (skeleton->findBone(bone.name) >= 0) return abort("bone '" + bone.name + "' is defined twice");
        const std::string& parent = attrs.get("parent");
        if (!parent.empty()) {
            // The bone itself is not added yet, so naming itself as parent fails like any unknown
            // name. Each accepted parent therefore has a lower index than its child, which rules
            // out cycles.
            bone.parent = skeleton->findBone(parent);
            if (bone.parent < 0)
                return abort("bone '" + bone.name + "' names the parent '" + parent +
                             "', which is not defined before it");
        }
        // poseField has already reported the fault, so returning is enough; the half-read bone is
        // dropped.
        if (!readPose(attrs, bone.pose)) return;
        const std::string& z = attrs.get("z");
        if (!z.empty()) {
            auto v = toInt(z, -kMaxZOrder, kMaxZOrder);
            if (!v) return abort("attribute z is not a whole number within +-1000000: '" + z + "'");
            bone.zOrder = *v;
        }
        bone.display = attrs.get("display");
        skeleton->addBone(std::move(bone));
    }

    void readAnimation(const SaxAttributes& attrs) {
        if (skeleton->animations().size() >= SkeletonReader::kMaxAnimations)
            return abort("too many animations");
        // Clears the tracks and settings left from the previous animation, whose contents were
        // moved out when it closed.
        animation_ = {};
        animation_.name = attrs.get("name");
        if (animation_.name.empty()) return abort("an animation needs a name");
        if (skeleton->findAnimation(animation_.name))
            return abort("animation '" + animation_.name + "' is defined twice");
        // The length is required and at least 1: a missing attribute reads as empty text, which
        // toInt refuses.
        auto frames = toInt(attrs.get("frames"), 1, SkeletonReader::kMaxFrames);
        if (!frames) return abort("attribute frames must be a whole number from 1 to 100000");
        animation_.frames = *frames;
        const std::string& loop = attrs.get("loop");
        if (loop == "1" || loop == "true")
            animation_.loop = true;
        else if (loop.empty() || loop == "0" || loop == "false")
            animation_.loop = false;
        else
            abort("attribute loop must be 0 or 1: '" + loop + "'");
    }

    void readTrack(const SaxAttributes& attrs) {
        const std::string& name = attrs.get("bone");
        const int bone = skeleton->findBone(name);
        if (bone < 0) return abort("track of an unknown bone '" + name + "'");
        // One track per bone keeps a bone's pose in an animation unambiguous. The track stores the
        // bone's index, which stays valid because bones are only appended.
        for (const auto& t : animation_.tracks)
            if (t.bone == bone) return abort("bone '" + name + "' has two tracks in one animation");
        animation_.tracks.push_back({bone, {}});
    }

    void readKey(const SaxAttributes& attrs) {
        if (animation_.tracks.empty()) return abort("a key outside a track");
        SkeletonData::Track& track = animation_.tracks.back();
        const std::string& frameText = attrs.get("frame");
        // The end frame itself is allowed: an animation of 20 frames takes keys from 0 to 20.
        auto frame = toInt(frameText, 0, animation_.frames);
        if (!frame) return abort("attribute frame must be a whole number from 0 to the animation's frames");
        // Equal frames are refused too, since Track::sample divides by the distance between
        // neighbouring keys.
        if (!track.keys.empty() && *frame <= track.keys.back().frame)
            return abort("keys must come in rising frame order");
        SkeletonData::Key key;
        key.frame = *frame;
        // Attributes a key leaves out take the bone's own pose, not the previous key's. If the
        // bone has x = 5 and the key gives only rotation, the key's x is 5.
        key.pose = skeleton->bones()[track.bone].pose;
        if (!readPose(attrs, key.pose)) return;
        track.keys.push_back(key);
    }

    std::vector<std::string> open_;
    SkeletonData::Animation animation_;
};

}  // namespace

std::shared_ptr<SkeletonData> SkeletonReader::read(std::string_view document, SaxError* error) {
    SkeletonDelegate delegate;
    SaxLimits limits;
    limits.maxBytes = kMaxBytes;
    limits.maxDepth = kMaxDepth;
    // The size and depth limits are handed to the parser, so they apply while the document is
    // being read rather than to a finished result.
    if (!SaxParser::parse(document, delegate, error, limits)) return nullptr;
    if (!delegate.sawRoot) {  // cannot happen with a well-formed document, kept for safety
        if (error) *error = {1, 0, "no <skeleton> element"};
        return nullptr;
    }
    return delegate.skeleton;
}

std::shared_ptr<SkeletonData> SkeletonReader::readFile(const std::string& name, SaxError* error) {
    SkeletonDelegate delegate;
    SaxLimits limits;
    limits.maxBytes = kMaxBytes;
    limits.maxDepth = kMaxDepth;
    if (!SaxParser::parseFile(name, delegate, error, limits)) return nullptr;
    return delegate.skeleton;
}

}  // namespace engine
