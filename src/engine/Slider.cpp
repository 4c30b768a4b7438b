/*
 * Maps a touch's horizontal position in the slider to a whole percent and reports a change only
 * when that percent differs.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/RefPtr.h"

namespace engine {

Slider* Slider::create() {
    return createWith(new Slider());
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    ballNormal_ = normal;
    ballPressed_ = pressed;
    ballDisabled_ = disabled;
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

int Slider::percentAt(Vec2 worldPoint) const {
    const float width = getContentSize().width;
    // Written as a negation so that a NaN width is caught along with zero and negative ones; the
    // percent then stays as it is.
    if (!(width > 0)) return percent_;
    const float x = convertToNodeSpace(worldPoint).x;
    // On a bar 200 wide, x = 130 gives 65; x = -10 gives -5, which is clamped to 0 below.
    const float p = std::round(x / width * 100.0f);
    // Clamping would not remove a NaN, and converting one to int is undefined.
    if (!std::isfinite(p)) return percent_;
    return static_cast<int>(std::clamp(p, 0.0f, 100.0f));
}

void Slider::slideTo(Vec2 worldPoint) {
    const int p = percentAt(worldPoint);
    if (p == percent_) return;
    percent_ = p;
    if (listener_) {
        // The callback may drop the last other reference to the slider or replace its listener, so
        // both the slider and the running function are held until the call returns.
        RefPtr<Slider> keep(this);
        EventListener listener = listener_;
        listener(this, EventType::PercentChanged);
    }
}

void Slider::onTouchBeganAt(Vec2 worldPoint) {
    slideTo(worldPoint);
}
void Slider::onTouchMovedTo(Vec2 worldPoint) {
    slideTo(worldPoint);
}

}  // namespace engine
