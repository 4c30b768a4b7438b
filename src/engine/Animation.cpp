/*
 * Builds autoreleased frame lists and keeps the sum of delay units in step with them, since each
 * frame enters through addSpriteFrame.
 */
#include "engine/Animation.h"

#include <cmath>

namespace engine {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    // NaN, infinite or negative units count as 0, so one bad value cannot spoil the sum behind
    // getDuration.
    if (!std::isfinite(delayUnits) || delayUnits < 0) delayUnits = 0;
    frames_.push_back({RefPtr<SpriteFrame>(frame), delayUnits});
    totalUnits_ += delayUnits;
}

Animation* Animation::reversed() const {
    Animation* a = create();
    // Units 1, 2, 3 come back as 3, 2, 1.
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
        a->addSpriteFrame(it->spriteFrame.get(), it->delayUnits);
    a->delayPerUnit_ = delayPerUnit_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

}  // namespace engine
