#pragma once
// The settings screen (scene 12): the music and sound-effect volumes, heard and kept on the device
// the moment a slider moves, the gift-code window and the help window, under the top bar.
#include "engine/RefPtr.h"
#include "engine/UILayer.h"
#include "screens/GeneralInputLayer.h"
#include "screens/HelpAndNoticeLayer.h"

namespace engine {
class Slider;
class Widget;
}  // namespace engine

class PublicTopLayer;

class SettingScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "SettingUI_1.ExportJson";
    static constexpr int WINDOW_Z_ORDER = 5000;

    static SettingScene* create();

    void initLayer();
    void onDragMusic(engine::Slider* slider);
    void onDragSound(engine::Slider* slider);
    void onClickExchange(engine::Widget* sender, engine::TouchEventType type);
    void onClickHelp(engine::Widget* sender, engine::TouchEventType type);

    PublicTopLayer* getTopLayer() const { return topLayer; }

protected:
    SettingScene() = default;
    bool init() override;

private:
    void showVolume(const char* label, int percent);

    PublicTopLayer* topLayer = nullptr;  // a child, owned by the tree
    // The windows it opened last, held so that these references never dangle once one has closed.
    engine::RefPtr<GeneralInputLayer> inputLayer;
    engine::RefPtr<HelpAndNoticeLayer> helpLayer;
};
