#pragma once
// The settings screen (scene 12): the music and sound-effect volumes, heard and kept on the device
// the moment a slider moves, the gift-code window and the help window, under the top bar.
#include "engine/UILayer.h"

namespace engine {
class Slider;
class Widget;
}  // namespace engine

class GeneralInputLayer;
class HelpAndNoticeLayer;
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

    PublicTopLayer* topLayer = nullptr;
    GeneralInputLayer* inputLayer = nullptr;
    HelpAndNoticeLayer* helpLayer = nullptr;
};
