/*
 * Sets a button's look and its touch handling together; a null button is ignored.
 */
#include "screens/UIBtnSet.h"

#include "engine/Widget.h"

void UIBtnSetEnable(engine::Widget* button, bool on) {
    if (!button) return;
    button->setTouchEnabled(on);
    button->setBright(on);
}

void UIBtnSetVisible(engine::Widget* button, bool on) {
    if (!button) return;
    button->setVisible(on);
    button->setTouchEnabled(on);
}
