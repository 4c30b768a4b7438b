#pragma once
#include <cstdint>

#include "engine/Action.h"

namespace engine {

// Fades the target's opacity (0-255) from where it stands to a value; in-between values are
// rounded to the nearest step and held within 0-255 when an easing overshoots.
class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    bool onlyInterpolates() const override { return true; }
    FadeTo* reverse() const override { return clone(); }

protected:
    FadeTo() = default;
    FadeTo(int frames, uint8_t opacity);

private:
    uint8_t from_ = 255, to_ = 255;
};

}  // namespace engine
