/*
 * Rebuilds a panel as pairs of icon and signed number from an array of stat values. Zeros are
 * skipped and the remaining entries close up, filling the left column from the top before the
 * right one.
 */
#include "screens/KVUtilsPanel.h"

#include <cstdio>

#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Widget.h"

namespace KVUtils {

// The picture names count from 1, so index 0 gives attr_icon_1.png.
std::string PropertyIconName(int index) {
    return "CreateSoldierUI/AttributeIcon/attr_icon_" + std::to_string(index + 1) + ".png";
}

void SetupPropertyPanel(engine::Widget* panel, const int* values) {
    if (!panel) return;
    panel->removeAllChildren();
    // Tested only after the panel is emptied, so a missing list also clears the old entries.
    if (!values) return;
    const engine::Size size = panel->getContentSize();
    int shown = 0;
    for (int i = 0; i < PROPERTY_COUNT; ++i) {
        const int value = values[i];
        if (value == 0) continue;
        // The place follows the entries shown so far, not the index: the seventh one shown has
        // shown == 6, hence column 1, row 1.
        const int column = shown / PROPERTY_ROWS;
        const int row = shown % PROPERTY_ROWS;
        ++shown;
        const float x = column == 0 ? 0.0f : size.width * 0.5f;
        const float y = size.height - PROPERTY_MARGIN - static_cast<float>(row) * size.height / PROPERTY_ROWS;

        engine::ImageView* icon = engine::ImageView::create(PropertyIconName(i));
        icon->setPosition(x + PROPERTY_MARGIN, y);
        panel->addChild(icon);

        char text[16];
        std::snprintf(text, sizeof text, value >= 1 ? "+%d" : "%d", value);
        engine::Text* label = engine::Text::create(text, PROPERTY_FONT, PROPERTY_FONT_SIZE);
        label->setColor(value >= 1 ? PROPERTY_GAIN_COLOR : PROPERTY_LOSS_COLOR);
        label->setPosition(x + PROPERTY_LABEL_X, y);
        panel->addChild(label);
    }
}

}  // namespace KVUtils
