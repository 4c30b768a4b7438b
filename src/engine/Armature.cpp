#include "engine/Armature.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// The same placement a node makes of its children: translate, rotate clockwise, scale.
AffineTransform transformOf(const SkeletonData::Pose& p) {
    // Node rotation is clockwise in degrees while cos and sin turn counter-clockwise, hence the
    // minus: rotation 90 at scale 1 sends the point (1, 0) to (0, -1) before the shift by x and y.
    const float rad = -p.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * p.scaleX, sn * p.scaleX, -sn * p.scaleY, cs * p.scaleY, p.x, p.y};
}

}  // namespace

// The armature shares ownership of its skeleton, so the animation pointers it holds into that data
// stay valid after the manager forgets the skeleton.
Armature::Armature(std::shared_ptr<const SkeletonData> skeleton, std::string name)
    : skeleton_(std::move(skeleton)), skeletonName_(std::move(name)) {}

Armature::~Armature() = default;

Armature* Armature::create(const std::string& skeletonName) {
    std::shared_ptr<const SkeletonData> skeleton = ArmatureDataManager::instance().getSkeleton(skeletonName);
    if (!skeleton) return nullptr;
    return createWith(new Armature(std::move(skeleton), skeletonName));
}

bool Armature::init() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    const auto& data = skeleton_->bones();
    bones_.reserve(data.size());
    for (const auto& b : data) {
        Bone* bone = Bone::create(b.name);
        if (!bone) return false;
        // Relies on a parent standing before its children in the bone list: only bones already
        // made can be indexed here.
        if (b.parent >= 0) bone->parentBone_ = bones_[b.parent].get();
        bones_.emplace_back(bone);
        // With duplicate names emplace keeps the first bone, so getBone finds that one.
        boneByName_.emplace(b.name, bone);
        addChild(bone, b.zOrder);
    }
    std::vector<SkeletonData::Pose> rest(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) rest[i] = data[i].pose;
    // Goes straight to placeBones, so the rest pose is in the nodes at once even with poses on
    // demand; the transforms read below depend on it.
    placeBones(rest);
    for (std::size_t i = 0; i < data.size(); ++i) {
        Bone& bone = *bones_[i];
        bone.restToArmature_ = bone.nodeToParentTransform();
        if (!data[i].display.empty()) bone.changeDisplay(data[i].display);
        bone.armature_ = this;  // from now on a new display resizes the figure
    }
    refreshContentSize();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    // A bone pointer kept over later frames may show an old placement when poses are on demand,
    // until something flushes again.
    flushPose();
    auto it = boneByName_.find(name);
    return it == boneByName_.end() ? nullptr : it->second;
}

bool Armature::hasPlainBones() const {
    if (children_.size() != bones_.size()) return false;
    for (const auto& b : bones_) {
        const Bone& bone = *b;
        // An only child whose parent is the bone is its display; the children's own block of
        // memory is not read, for it is seldom in the cache when a figure leaves the field.
        const Node& display = *bone.display_;
        if (bone.parent_ != this || bone.runningActions_ != 0 || bone.scheduledTimers_ != 0 ||
            bone.children_.size() != 1 || display.parent_ != &bone)
            return false;
        if (!display.children_.empty() || display.runningActions_ != 0 || display.scheduledTimers_ != 0)
            return false;
    }
    return true;
}

// A battle puts dozens of figures of some sixty bones on the field and takes them off again; the
// walks below do for plain bones what the general ones do, node by node in the same order.

void Armature::enterPlainBones() {
    Scheduler& scheduler = Director::instance().getScheduler();
    for (Node* bone : children_) {
        if (bone->running_) continue;
        bone->running_ = true;
        if (!bone->paused_) scheduler.resumeTarget(bone);
        Node* display = static_cast<Bone*>(bone)->display_.get();
        if (display->running_) continue;
        display->running_ = true;
        if (!display->paused_) scheduler.resumeTarget(display);
    }
}

void Armature::exitPlainBones() {
    Scheduler& scheduler = Director::instance().getScheduler();
    for (Node* bone : children_) {
        if (!bone->running_) continue;
        bone->running_ = false;
        scheduler.pauseTarget(bone);
        Node* display = static_cast<Bone*>(bone)->display_.get();
        if (!display->running_) continue;
        display->running_ = false;
        scheduler.pauseTarget(display);
    }
}

void Armature::cleanUpPlainBones() {
    // No bone or display runs an action: only their schedules are cleared.
    Scheduler& scheduler = Director::instance().getScheduler();
    for (Node* bone : children_) {
        scheduler.unscheduleAllForTarget(bone);
        scheduler.unscheduleAllForTarget(static_cast<Bone*>(bone)->display_.get());
    }
}

void Armature::onEnter() {
    enterSelf();
    if (hasPlainBones())
        enterPlainBones();
    else
        enterChildren();
    scheduleUpdate();
}

void Armature::onEnterTransitionDidFinish() {
    // Plain bones and displays have nothing to do at the end of a transition.
    if (!hasPlainBones()) Node::onEnterTransitionDidFinish();
}

void Armature::onExitTransitionDidStart() {
    if (!hasPlainBones()) Node::onExitTransitionDidStart();
}

void Armature::onExit() {
    exitSelf();
    if (hasPlainBones())
        exitPlainBones();
    else
        exitChildren();
}

void Armature::cleanup() {
    cleanupSelf();
    if (hasPlainBones())
        cleanUpPlainBones();
    else
        cleanupChildren();
}

// Joining and leaving the batch node, the steps that follow one another look at the bones once:
// plain bones stay plain through them, since nothing but their own flags and books changes.

void Armature::enterAsChild() {
    if (!hasPlainBones()) {
        Node::enterAsChild();
        return;
    }
    enterSelf();
    enterPlainBones();
    scheduleUpdate();
}

void Armature::leaveAsChild(bool parentRunning, bool cleanup) {
    if (!hasPlainBones()) {
        Node::leaveAsChild(parentRunning, cleanup);
        return;
    }
    if (parentRunning) {
        exitSelf();
        exitPlainBones();
    }
    if (!cleanup) return;
    // Stopping the figure's own actions and timers may run their code: look at the bones again.
    const bool ownWork = runningActions_ != 0 || scheduledTimers_ != 0;
    cleanupSelf();
    if (!ownWork || hasPlainBones())
        cleanUpPlainBones();
    else
        cleanupChildren();
}

void Armature::update(float) {
    // Dozens of figures step every frame, nearly always in the middle of a run: that step is taken
    // here; the others, which may send events, in the animation.
    ArmatureAnimation& a = animation_;
    if (!a.playing_) return;
    const uint64_t frame = Director::instance().getFrameCount();
    if (frame == a.startFrame_) return;
    // In a run of 3 frames at speed 1, the first step goes to advance for the start event, the
    // second is taken here, and the third goes to advance because it ends the run. A refused step
    // leaves the elapsed time untouched, so advance can add the speed itself.
    if (a.stepWithinRun()) {
        applyRunPose(a.data_, a.elapsed_, a.runFrames_);
        return;
    }
    a.advance(frame);
}

int Armature::quietUpdates() const {
    if (!animation_.playing_) return std::numeric_limits<int>::max();
    return animation_.quietSteps();
}

void Armature::skipUpdates(int frames) {
    ArmatureAnimation& a = animation_;
    if (!a.playing_ || frames <= 0) return;
    a.skipSteps(frames);
    // Each step places a whole pose: the last one is all that stays.
    applyRunPose(a.data_, a.elapsed_, a.runFrames_);
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                     Color3B parentColor) {
    flushPose();
    Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
}

void Armature::flushPose() const {
    if (!posePending_) return;
    posePending_ = false;
    // Elapsed 5 in a run of 10, over an animation of 20 data frames, gives data frame 10.
    const float frame =
        pendingFromRun_ ? ArmatureAnimation::frameOf(pendingAnimation_, pendingElapsed_, pendingRunFrames_)
                        : pendingFrame_;
    const_cast<Armature*>(this)->placePose(pendingAnimation_, frame);
}

void Armature::placePose(const SkeletonData::Animation* animation, float dataFrame) {
    // A silent run, like the rest pose held after one, changes nothing.
    if (!animation || animation->tracks.empty()) {
        // The first silent run after a moving one puts the figure back to rest; later ones stop
        // here.
        if (!posedByAnimation_) return;
        posedByAnimation_ = false;
        animation = nullptr;
    }
    const auto& data = skeleton_->bones();
    localPoses_.resize(data.size());
    // Starting from rest brings bones without a track in this animation back, instead of leaving
    // them where the last animation put them.
    for (std::size_t i = 0; i < data.size(); ++i) localPoses_[i] = data[i].pose;
    if (animation) {
        for (const auto& track : animation->tracks)
            if (track.bone >= 0 && static_cast<std::size_t>(track.bone) < data.size())
                localPoses_[track.bone] = track.sample(dataFrame);
        posedByAnimation_ = true;
    }
    placeBones(localPoses_);
}

void Armature::placeBones(const std::vector<SkeletonData::Pose>& local) {
    // Bones are direct children so that their z-orders sort across the whole figure; each takes its
    // ancestors' placement here. Rotation and scale compose as values (a parent's uneven scale does
    // not skew its children), which is what figures made of rigid parts need.
    const auto& data = skeleton_->bones();
    std::vector<SkeletonData::Pose> world(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        const SkeletonData::Pose& l = local[i];
        SkeletonData::Pose& w = world[i];
        if (data[i].parent >= 0) {
            const SkeletonData::Pose& p = world[data[i].parent];
            const Vec2 at = transformOf(p).apply({l.x, l.y});
            // An unrotated parent at (10, 0) with scale 2 puts a child's (5, 0) at (20, 0), and a
            // child scale of 0.5 becomes 1. As in init, parents must come first, since their world
            // pose is read here.
            w = {at.x, at.y, p.rotation + l.rotation, p.scaleX * l.scaleX, p.scaleY * l.scaleY};
        } else {
            w = l;
        }
        Bone& bone = *bones_[i];
        bone.setPosition(w.x, w.y);
        bone.setRotation(w.rotation);
        bone.setScaleX(w.scaleX);
        bone.setScaleY(w.scaleY);
    }
}

void Armature::endDressing() {
    // An end without a begin does nothing, an inner end only counts down, and the outermost one
    // measures only if a display changed meanwhile.
    if (dressing_ == 0 || --dressing_ > 0 || !sizeStale_) return;
    sizeStale_ = false;
    refreshContentSize();
}

void Armature::displayChanged(bool boxChanged) {
    if (boxChanged) sizeFromDisplays_ = false;
    if (sizeFromDisplays_) return;
    if (dressing_ > 0)
        sizeStale_ = true;
    else
        refreshContentSize();
}

void Armature::refreshContentSize() {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& bone : bones_) {
        if (bone->getDisplay()->getContentSize().width <= 0 &&
            bone->getDisplay()->getContentSize().height <= 0)
            continue;
        const Rect box = bone->restDisplayBox();
        if (!any) {
            minX = box.minX(), minY = box.minY(), maxX = box.maxX(), maxY = box.maxY();
            any = true;
        } else {
            minX = std::min(minX, box.minX()), minY = std::min(minY, box.minY());
            maxX = std::max(maxX, box.maxX()), maxY = std::max(maxY, box.maxY());
        }
    }
    Node::setContentSize(any ? Size(maxX - minX, maxY - minY) : Size());
    sizeFromDisplays_ = true;
}

void Armature::setContentSize(Size s) {
    Node::setContentSize(s);
    sizeFromDisplays_ = false;
}

}  // namespace engine
