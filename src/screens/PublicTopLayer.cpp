/*
 * Shows the player's name, gold, diamonds and stamina in a bar at the top of a screen, with a
 * button back to the main menu. The bar starts out of sight, and layerAnimation places it or
 * slides it in and out. The numbers come from DataPool: they are read once at setup, then again
 * whenever update finds topBarDirty set. Code that changes a shown value has to set that flag for
 * the bar to follow.
 */
#include "screens/PublicTopLayer.h"

#include <string>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EaseBackOut.h"
#include "engine/LayoutReader.h"
#include "engine/MoveTo.h"
#include "engine/Text.h"
#include "screens/UIBtnSet.h"

PublicTopLayer* PublicTopLayer::create(engine::Node* screen) {
    auto* layer = new PublicTopLayer();
    if (!layer->initWith(screen)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PublicTopLayer::initWith(engine::Node* screen) {
    if (!UILayer::init()) return false;
    screenLayer = screen;
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName("PublicTop.ExportJson"));
    if (root) {
        addWidget(root);
        panel = root->findWidget("Panel_Top");
    }
    // Without a layout or its panel the bar still exists, with size 0 and nothing to show;
    // refreshValues then returns early.
    if (panel) {
        panel->setTouchEnabled(false);
        setContentSize(panel->getContentSize());
        if (auto* home = dynamic_cast<engine::Button*>(panel->findWidget("Button_Home"))) {
            home->setPressedActionEnabled(true);
            home->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickHome(w, t); });
        }
        for (const char* name : {"Button_BuyPhysical", "Button_BuyGold", "Button_BuyDiamond"})
            UIBtnSetVisible(panel->findWidget(name), false);
    } else {
        setContentSize(engine::Size(0, 0));
    }
    // The content size is set above because shownPosition subtracts its height; the bar itself
    // waits at the hidden position until layerAnimation is called.
    setPosition(hiddenPosition());
    refreshValues();
    return true;
}

void PublicTopLayer::onEnter() {
    UILayer::onEnter();
    scheduleUpdate();
}

// The y axis points up from the bottom edge: in a window 640 high, a bar 80 high is placed at y
// 560, flush with the top.
engine::Vec2 PublicTopLayer::shownPosition() const {
    const float height = engine::Director::instance().getWinSize().height;
    return engine::Vec2(0, height - getContentSize().height);
}

// Twice the window height lies well beyond the top edge: at 640 the bar waits at y 1280.
engine::Vec2 PublicTopLayer::hiddenPosition() const {
    return engine::Vec2(0, 2 * engine::Director::instance().getWinSize().height);
}

// With show false the bar jumps to its shown position without a slide, whatever onScreen says.
// With show true it slides, and onScreen picks the direction. An earlier slide is stopped first,
// or it would go on moving the bar.
void PublicTopLayer::layerAnimation(bool show, bool onScreen) {
    stopAllActions();
    if (!show) {
        setPosition(shownPosition());
        return;
    }
    runAction(engine::EaseBackOut::create(
        engine::MoveTo::create(SLIDE_SECONDS, onScreen ? shownPosition() : hiddenPosition())));
}

void PublicTopLayer::refreshValues() {
    if (!panel) return;
    const DataPool& pool = DataPool::instance();
    const struct {
        const char* name;
        std::string text;
    } labels[] = {{"Label_Name", pool.nickName},
                  {"Label_Gold", std::to_string(pool.golds)},
                  {"Label_Diamond", std::to_string(pool.money)},
                  {"Label_Physical", std::to_string(pool.currentStamina())}};
    // A label absent from the layout, or of another widget type, is skipped and the others are
    // still filled.
    for (const auto& l : labels)
        if (auto* label = dynamic_cast<engine::Text*>(panel->findWidget(l.name))) label->setString(l.text);
}

void PublicTopLayer::update(float) {
    DataPool& pool = DataPool::instance();
    // Testing the flag first spares the widget lookups on quiet frames, and several changes within
    // one frame cost a single refresh.
    if (!pool.topBarDirty) return;
    pool.topBarDirty = false;
    refreshValues();
}

void PublicTopLayer::onClickHome(engine::Widget*, engine::TouchEventType type) {
    // Only the end of a touch counts, so pressing or dragging on the button neither plays the
    // sound nor changes the scene.
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    SceneManager::getInstance()->changeScene(en_MainMenuScene, false);
}
