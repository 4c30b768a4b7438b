#pragma once
// A skeletal figure: the bones of a skeleton, each a node with one display, moved by the skeleton's
// named animations. The armature advances its animation in the per-frame node updates while it is
// part of the running scene, in the order the armatures were scheduled (entered the scene).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ArmatureAnimation.h"
#include "engine/Bone.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SkeletonData.h"

namespace engine {

class Armature : public Node {
public:
    // Null when the skeleton is unknown or its file cannot be read.
    static Armature* create(const std::string& skeletonName);
    ~Armature() override;

    const std::string& getSkeletonName() const { return skeletonName_; }
    const SkeletonData& getSkeleton() const { return *skeleton_; }
    // Null when the skeleton has no bone of that name.
    Bone* getBone(const std::string& name) const;
    // The bone at a skeleton index (SkeletonData::findBone), null when out of range, for callers
    // that dress many figures of one skeleton and look its names up once. Only for what a bone
    // shows (display, colour, visibility): its placement may still wait for the pose on demand.
    Bone* getBoneToDress(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < bones_.size() ? bones_[index].get() : nullptr;
    }
    const std::shared_ptr<const SkeletonData>& getSkeletonData() const { return skeleton_; }
    // In the skeleton's file order.
    const std::vector<RefPtr<Bone>>& getBones() const {
        flushPose();
        return bones_;
    }
    ArmatureAnimation* getAnimation() const { return &animation_; }

    // Dressing many bones at once: between begin and end the figure's size is worked out once, when
    // the outermost dressing ends, instead of after every new display.
    void beginDressing() { ++dressing_; }
    void endDressing();

    // Headless runs that nobody watches (the battle simulator) may place bones only when they are
    // asked for or drawn, instead of on every frame. Off by default: every frame places them.
    static void setPoseOnDemand(bool onDemand) { poseOnDemand_ = onDemand; }
    static bool isPoseOnDemand() { return poseOnDemand_; }

    // A size set from outside holds until a display changes the figure again.
    void setContentSize(Size s) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    int quietUpdates() const override;
    void skipUpdates(int frames) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

private:
    friend class ArmatureAnimation;
    friend class Bone;

    Armature(std::shared_ptr<const SkeletonData> skeleton, std::string name);
    bool init() override;
    // Places every bone for a data frame of the animation; null puts nothing in motion.
    // With poses on demand the bones are placed when someone looks at them through the armature
    // (a bone asked for, drawing); only the last pose asked for counts.
    void applyPose(const SkeletonData::Animation* animation, float dataFrame) {
        if (!poseOnDemand_) {
            posePending_ = false;
            placePose(animation, dataFrame);
            return;
        }
        // Each pose is a whole placement of every bone, so only the last one matters.
        pendingAnimation_ = animation;
        pendingFrame_ = dataFrame;
        pendingFromRun_ = false;
        posePending_ = true;
    }
    // The pose of a run's progress: on demand, its data frame is worked out only if the pose is
    // ever placed, since most mid-run poses are overtaken by the next frame's.
    void applyRunPose(const SkeletonData::Animation* animation, double elapsed, int runFrames) {
        if (!poseOnDemand_) {
            applyPose(animation, ArmatureAnimation::frameOf(animation, elapsed, runFrames));
            return;
        }
        pendingAnimation_ = animation;
        pendingElapsed_ = elapsed;
        pendingRunFrames_ = runFrames;
        pendingFromRun_ = true;
        posePending_ = true;
    }
    void flushPose() const;
    // Its children are its own bones and nothing else, each showing its display and nothing else,
    // and none of them runs an action or a timer: entering and leaving the scene then touches
    // each of them in the general walk's order with nothing that could change the figure midway.
    bool hasPlainBones() const;
    // The steps of the life cycle for plain bones, and the armature's own steps with them.
    void enterPlainBones();
    void exitPlainBones();
    void cleanUpPlainBones();
    void enterAsChild() override;
    void leaveAsChild(bool parentRunning, bool cleanup) override;
    void placePose(const SkeletonData::Animation* animation, float dataFrame);
    void placeBones(const std::vector<SkeletonData::Pose>& local);
    // The content size covers the displays of the figure at rest.
    void refreshContentSize();
    // A bone was given a display; boxChanged when its box at rest is not what it was.
    void displayChanged(bool boxChanged);

    std::shared_ptr<const SkeletonData> skeleton_;
    std::string skeletonName_;
    std::vector<RefPtr<Bone>> bones_;
    std::unordered_map<std::string, Bone*> boneByName_;
    // The pose waiting to be placed, written by every frame's step, next to the animation's state.
    mutable bool posePending_ = false;
    bool pendingFromRun_ = false;
    int pendingRunFrames_ = 0;
    const SkeletonData::Animation* pendingAnimation_ = nullptr;
    double pendingElapsed_ = 0;
    float pendingFrame_ = 0;
    // Part of the figure itself: every frame's step reads it, one look-up fewer.
    mutable ArmatureAnimation animation_{*this};
    std::vector<SkeletonData::Pose> localPoses_;  // scratch, one per bone
    bool posedByAnimation_ = false;
    static inline bool poseOnDemand_ = false;
    int dressing_ = 0;
    bool sizeStale_ = false;
    // The content size is the one the displays give: dressing a figure with what it shows already
    // leaves it as it is.
    bool sizeFromDisplays_ = false;
};

}  // namespace engine
