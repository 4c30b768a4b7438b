#pragma once
// A sprite-frame animation: frames shown one after the other, each for a number of delay units;
// one run lasts the sum of the units times the delay per unit, and the animation runs `loops`
// times. With restoreOriginalFrame the sprite shows its former frame again when the run ends.
#include <cmath>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
  public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1;
    };

    static Animation* create();
    // Each frame lasts one unit. Null frames are left out.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return frames_; }
    float getTotalDelayUnits() const { return totalUnits_; }
    void setDelayPerUnit(float seconds) {
        delayPerUnit_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // One run, in seconds.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    // At least one run.
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // A copy with the frames in reverse order (autoreleased).
    Animation* reversed() const;

  private:
    Animation() = default;

    std::vector<Frame> frames_;
    float totalUnits_ = 0;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
