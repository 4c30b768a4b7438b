#pragma once
// Plays a sprite-frame animation on a sprite. Each frame owns a slot of the run in proportion to
// its delay units; at progress t the sprite shows the frame whose slot contains t, so frames change
// on whole engine frames: the first engine frame whose progress reaches the slot's start.
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/RefPtr.h"

namespace engine {

class Sprite;

class Animate : public FiniteTimeAction {
public:
    // Lasts the animation's own time: every loop of it.
    static Animate* create(Animation* animation);
    // All loops stretched (or squeezed) to the given time.
    static Animate* create(Animation* animation, float seconds);

    void startWithTarget(Node* target) override;
    void stepTo(int elapsedFrames) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    bool onlyInterpolates() const override { return true; }
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }
    // The frame index shown at progress t (0..1 over the whole run, all loops); -1 without frames.
    int frameIndexAt(double t) const;

private:
    Animate() = default;
    void show(double t);

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> original_;
};

}  // namespace engine
