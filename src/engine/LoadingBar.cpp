/*
 * Clamps a percentage and turns it into the rectangle that the picture fills, measured from the
 * end the direction names.
 */
#include "engine/LoadingBar.h"

#include <algorithm>

namespace engine {

LoadingBar* LoadingBar::create() {
    return createWith(new LoadingBar());
}

LoadingBar* LoadingBar::create(const std::string& picture, int percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

Rect LoadingBar::getFilledRect() const {
    const Size s = getContentSize();
    const float w = s.width * static_cast<float>(percent_) / 100.0f;
    // At width 200 and 25 percent, Left covers x 0 to 50 and Right 150 to 200.
    return direction_ == Direction::Left ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

}  // namespace engine
