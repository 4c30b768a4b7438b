#pragma once
#include "engine/FadeTo.h"

namespace engine {

// Fades the target up to full opacity from its current opacity.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds);
    FadeIn* clone() const override;
    // A fade-out of the same length.
    FadeTo* reverse() const override;

  private:
    friend class FadeOut;
    explicit FadeIn(int frames) : FadeTo(frames, 255) {}
};

}  // namespace engine
