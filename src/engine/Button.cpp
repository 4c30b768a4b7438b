/*
 * Picks a button's picture from its state and plays the press effect. The picture is worked out on
 * each request, while the scale changes only when the highlight does.
 */
#include "engine/Button.h"

namespace engine {

Button* Button::create() {
    return createWith(new Button());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
}

const std::string& Button::getCurrentTexture() const {
    // Tested before the highlight, so a disabled button held down still shows its disabled look.
    if (!isBright() || !isEnabled()) return disabled_.empty() ? normal_ : disabled_;
    if (isHighlighted()) return pressed_.empty() ? normal_ : pressed_;
    return normal_;
}

void Button::onHighlightChanged(bool highlighted) {
    // scaledUp_ stops a repeated highlight from saving the enlarged scale as the resting one.
    if (highlighted && pressEffect_ && !scaledUp_) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScaleX(restScaleX_ * kPressedScale);
        setScaleY(restScaleY_ * kPressedScale);
        scaledUp_ = true;
    } else if (!highlighted && scaledUp_) {
        // Puts back the saved values instead of dividing, so 2.0 goes to 2.2 and returns to
        // exactly 2.0.
        setScaleX(restScaleX_);
        setScaleY(restScaleY_);
        scaledUp_ = false;
    }
}

}  // namespace engine
