#pragma once
#include "engine/FadeTo.h"

namespace engine {

// Fades the target down to transparent from its current opacity.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);
    FadeOut* clone() const override;
    // A fade-in of the same length.
    FadeTo* reverse() const override;

  private:
    friend class FadeIn;
    explicit FadeOut(int frames) : FadeTo(frames, 0) {}
};

}  // namespace engine
