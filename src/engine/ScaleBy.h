#pragma once
#include "engine/Action.h"

namespace engine {

// Multiplies the target's scale by a factor, uniform or per axis.
class ScaleBy : public FiniteTimeAction {
  public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  private:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace engine
