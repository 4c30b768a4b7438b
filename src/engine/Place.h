#pragma once
#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Puts the target at a position at once.
class Place : public FiniteTimeAction {
  public:
    static Place* create(Vec2 position);
    void update(float t) override;
    Place* clone() const override;

  private:
    Vec2 position_;
};

}  // namespace engine
