/*
 * Maps the progress of a run to a frame index and puts that frame on the target sprite. The start,
 * the steps and direct progress calls all end in show(), which asks frameIndexAt. startWithTarget
 * must come first, since it finds the sprite and notes the frame that stop() may have to put back.
 */
#include "engine/Animate.h"

#include <cmath>

#include "engine/FrameTime.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// Progress is a ratio of whole frames; this absorbs the rounding of float progress so that a slot
// boundary met exactly counts as reached.
constexpr double kSlotTolerance = 1e-6;
}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return create(animation, animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::create(Animation* animation, float seconds) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->animation_ = animation;
    // An infinite or NaN time becomes 0, which setDuration raises to one frame.
    a->setDuration(std::isfinite(seconds) ? seconds : 0);
    return autoreleased(a);
}

int Animate::frameIndexAt(double t) const {
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return -1;
    const double total = animation_->getTotalDelayUnits();
    // The end holds the last frame; without this test, t = 1 would wrap round to the first.
    if (total <= 0 || t >= 1) return static_cast<int>(frames.size()) - 1;
    if (t <= 0) return 0;
    // The position within the current loop, in delay units.
    const double loops = animation_->getLoops();
    // With three frames of 1 unit and 2 loops, t = 0.25 gives run 0.5 and units 1.5, so index 1; t
    // = 0.5 gives run 1, which wraps to 0 and index 0.
    double run = t * loops;
    run -= std::floor(run + kSlotTolerance);
    // Just short of a loop boundary the tolerance lets floor round up and run turns slightly
    // negative; the clamp makes that the first frame.
    const double units = std::max(0.0, run) * total;
    int index = 0;
    double start = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (start > units + kSlotTolerance * total) break;
        index = static_cast<int>(i);
        start += frames[i].delayUnits;
    }
    return index;
}

void Animate::show(double t) {
    if (!sprite_) return;
    const int index = frameIndexAt(t);
    if (index < 0) return;
    sprite_->setDisplayFrame(animation_->getFrames()[static_cast<std::size_t>(index)].spriteFrame.get());
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // A target that is no Sprite leaves this null: the action still runs its full length but shows
    // nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr;
    show(0);
}

void Animate::stepTo(int elapsedFrames) {
    show(frames() == 0 ? 1.0 : static_cast<double>(elapsedFrames) / frames());
}

void Animate::update(float t) {
    show(t);
}

void Animate::stop() {
    if (sprite_ && original_) sprite_->setDisplayFrame(original_.get());
    sprite_ = nullptr;
    original_.reset();
    FiniteTimeAction::stop();
}

Animate* Animate::clone() const {
    auto* a = new Animate();
    a->animation_ = animation_;
    // Copying the frame count keeps a stretched length, which the animation's own duration would
    // lose.
    a->setFrames(frames());
    return autoreleased(a);
}

Animate* Animate::reverse() const {
    auto* a = new Animate();
    a->animation_ = animation_->reversed();
    a->setFrames(frames());
    return autoreleased(a);
}

}  // namespace engine
