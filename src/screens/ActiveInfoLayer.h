#pragma once
// The information window of an event's enemy: one text, and the challenge button, which answers
// that challenges are not open yet. Touching the background closes it.
#include <cstdint>
#include <string>

#include "screens/PopUpPanelLayer.h"

class ActiveInfoLayer : public PopUpPanelLayer {
public:
    static constexpr const char* LAYOUT_FILE = "ChaKanInfoUI_1.ExportJson";

    // kind 0 for the endurance and raid events, 1 for the difficulties of the standoff; the window
    // looks the same for both.
    static ActiveInfoLayer* create(int32_t kind, const std::string& text);

    void tiaozhanCallBack(engine::Widget* sender, engine::TouchEventType type);
    void onClickBgPanel(engine::Widget* sender, engine::TouchEventType type);
    // show: grow in; otherwise shrink and go.
    void layerAnimation(bool show);

    int32_t getKind() const { return kind; }

protected:
    ActiveInfoLayer() = default;

private:
    int32_t kind = 0;
};
