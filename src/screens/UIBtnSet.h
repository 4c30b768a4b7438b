#pragma once
// The two ways the screens switch a button off.
namespace engine {
class Widget;
}

// On: takes touches and shows its normal, bright look. Off: takes no touches and looks dimmed.
void UIBtnSetEnable(engine::Widget* button, bool on);
// On: visible and takes touches. Off: neither.
void UIBtnSetVisible(engine::Widget* button, bool on);
