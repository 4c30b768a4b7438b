#pragma once
// The help and notice window: one long text on a scrolling area, under the help title (settings,
// main menu) or the notice title (gift screen). The text area has a fixed height, the same for
// every language, so a text longer than it is cut off rather than growing the area.
#include <cstdint>

#include "screens/PopUpPanelLayer.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class HelpAndNoticeLayer : public PopUpPanelLayer {
public:
    enum enumLayerType : int32_t {
        HELP = 0,
        NOTICE = 1,
    };

    static constexpr const char* LAYOUT_FILE = "HelpAndNoticeUI_1.ExportJson";
    static constexpr const char* SHEET_FILE = "GUI/SettingUI.plist";
    static constexpr int WINDOW_Z_ORDER = 5000;
    static constexpr float TEXT_HEIGHT = 3555.5999f;
    static constexpr float TEXT_WIDTH = 752.602f;
    static constexpr float TEXT_SIZE = 23;

    static HelpAndNoticeLayer* create(int32_t kind);

    void initLayer();
    // show true: the panel grows in; false: it shrinks and the window goes.
    void layerAnimation(bool show);
    void onClickClose(engine::Widget* sender, engine::TouchEventType type);
    void endAnimationFinish();

    int32_t getKind() const { return kind; }
    engine::Label* getTextLabel() const { return textLabel; }
    engine::ScrollView* getScrollView() const { return scrollView; }

protected:
    HelpAndNoticeLayer() = default;
    bool initWith(int32_t kind);

private:
    int32_t kind = HELP;
    engine::ScrollView* scrollView = nullptr;
    engine::Label* textLabel = nullptr;
};
