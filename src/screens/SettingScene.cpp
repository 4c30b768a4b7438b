/*
 * Builds the settings screen from its layout, fills the captions by text id and connects two
 * sliders and two buttons to their handlers. The volumes live in the preferences singleton: they
 * are read once while the screen is built, and each slider event writes the new value back, saves
 * it and refreshes the percentage label. A control the layout lacks is skipped, and the others are
 * still set up.
 */
#include "screens/SettingScene.h"

#include <string>

#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/KV_GamePrefs.h"
#include "screens/GeneralInputLayer.h"
#include "screens/HelpAndNoticeLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/ScreenLayout.h"

namespace {

// Does nothing when the name is not found or belongs to a widget that is not a text, so callers
// need no check of their own.
void setText(engine::UILayer* layer, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Text*>(layer->getWidgetByName(name))) label->setString(text);
}

}  // namespace

SettingScene* SettingScene::create() {
    return createWith(new SettingScene());
}

bool SettingScene::init() {
    if (!UILayer::init()) return false;
    initLayer();
    return true;
}

void SettingScene::initLayer() {
    // The layout goes in first because the lookups by name further down search this layer's
    // widgets.
    if (engine::Widget* root = ScreenLayout::load(LAYOUT_FILE)) addWidget(root);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        // At order 1 the bar lies below the windows, which are added at WINDOW_Z_ORDER and so
        // cover it.
        addChild(topLayer, 1);
        topLayer->layerAnimation(false, true);
    }
    for (auto [label, id] : {std::pair{"Label_Title", "ID_SETTING_TITLE"},
                             {"Label_Music", "ID_SETTING_MUSIC"},
                             {"Label_Sound", "ID_SETTING_SOUND"},
                             {"Label_Exchange", "ID_SETTING_EXCHANGE"},
                             {"Label_Help", "ID_SETTING_HELP"}})
        setText(this, label, KV_TextFactory::GetMsg(id));
    if (engine::Widget* exchange = getWidgetByName("Button_Exchange"))
        exchange->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickExchange(w, t); });
    if (engine::Widget* help = getWidgetByName("Button_Help"))
        help->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickHelp(w, t); });

    const KV_GamePrefs& prefs = KV_GamePrefs::instance();
    if (auto* music = dynamic_cast<engine::Slider*>(getWidgetByName("Slider_Music"))) {
        // The stored value is set before the listener is attached, so showing it cannot count as a
        // drag and trigger a save.
        music->setPercent(prefs.GetMusicVolume());
        music->addEventListener([this](engine::Slider* s, engine::Slider::EventType) { onDragMusic(s); });
    }
    if (auto* sound = dynamic_cast<engine::Slider*>(getWidgetByName("Slider_Sound"))) {
        sound->setPercent(prefs.GetSoundVolume());
        sound->addEventListener([this](engine::Slider* s, engine::Slider::EventType) { onDragSound(s); });
    }
    // No slider event has come yet, so the labels get their first values here; a stored 70 shows
    // as "70%".
    showVolume("Label_MusicValue", prefs.GetMusicVolume());
    showVolume("Label_SoundValue", prefs.GetSoundVolume());
}

void SettingScene::showVolume(const char* label, int percent) {
    setText(this, label, std::to_string(percent) + "%");
}

void SettingScene::onDragMusic(engine::Slider* slider) {
    if (!slider) return;
    KV_GamePrefs& prefs = KV_GamePrefs::instance();
    // The value must be set before SaveLocal for the save to include it. The listener ignores the
    // event type, so this happens on every slider event and not just on release.
    prefs.SetMusicVolume(slider->getPercent());
    prefs.SaveLocal();
    showVolume("Label_MusicValue", slider->getPercent());
}

void SettingScene::onDragSound(engine::Slider* slider) {
    if (!slider) return;
    KV_GamePrefs& prefs = KV_GamePrefs::instance();
    prefs.SetSoundVolume(slider->getPercent());
    prefs.SaveLocal();
    showVolume("Label_SoundValue", slider->getPercent());
}

void SettingScene::onClickExchange(engine::Widget*, engine::TouchEventType type) {
    // A touch also reports its beginning and its moves; reacting only to its end gives one sound
    // and one window for each tap.
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    inputLayer = GeneralInputLayer::create(GeneralInputLayer::INPUT_EXCHANGE_CODE);
    if (inputLayer) addChild(inputLayer.get(), WINDOW_Z_ORDER);
}

void SettingScene::onClickHelp(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    helpLayer = HelpAndNoticeLayer::create(HelpAndNoticeLayer::HELP);
    if (helpLayer) addChild(helpLayer.get(), WINDOW_Z_ORDER);
}
