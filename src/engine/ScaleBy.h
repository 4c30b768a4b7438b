#pragma once
#include "engine/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by a factor, uniform or per axis: a scale to the product of the
// factor and the scale the target has when the action starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
