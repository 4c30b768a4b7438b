#pragma once
// A progress bar: the picture is shown over percent of the widget's width, growing from the left
// or from the right end.
#include <string>

#include "engine/Widget.h"

namespace engine {

class LoadingBar : public Widget {
  public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& picture, int percent = 0);

    void loadTexture(const std::string& picture) { picture_ = picture; }
    const std::string& getTextureFile() const { return picture_; }
    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The part of the widget the picture covers, in the widget's own space.
    Rect getFilledRect() const;

  protected:
    LoadingBar() = default;

  private:
    std::string picture_;
    int percent_ = 100;
    Direction direction_ = Direction::Left;
};

}  // namespace engine
