/*
 * Shows a confirmation window whose question and effect both depend on the current scene id. init
 * loads the layout, picks the question and connects the buttons, onEnter scales the panel in, and
 * a button tap plays a sound and acts. The switch in init and the one in onClickSure must agree
 * case by case, or the window would ask one thing and do another.
 */
#include "app/TiShiWindowLayer.h"

#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackOut.h"
#include "engine/LayoutReader.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "platform/CZPSDK_Alllistener.h"
#include "platform/ChannelSdk.h"

TiShiWindowLayer* TiShiWindowLayer::create() {
    return createWith(new TiShiWindowLayer());
}

bool TiShiWindowLayer::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName("TiShiWindowUI_1.ExportJson"));
    if (!root) return true;  // a broken layout shows no window, and the back key changes nothing
    addWidget(root);
    panel = root->findWidget("Panel_TiShiWindow");
    // Starts invisible, so that the scaling to 1 in onEnter has something to grow from.
    if (panel) panel->setScale(0);

    const char* question = "ID_BACK_TO_MAIN_MENU";
    switch (SceneManager::getInstance()->getCurrentSceneId()) {
        case en_StartGameScene:
            question = "ID_EXIT_GAME";
            break;
        case en_MainMenuScene:
            question = "ID_BACK_TO_START";
            break;
        default:
            break;
    }
    // If the label is missing or is not a text widget, the cast gives null and the window opens
    // without its question being set.
    if (auto* info = dynamic_cast<engine::Text*>(root->findWidget("Label_Info")))
        info->setString(KV_TextFactory::GetMsg(question));
    if (engine::Widget* cancel = root->findWidget("Button_Cancel"))
        cancel->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickCancel(w, t); });
    if (engine::Widget* confirm = root->findWidget("Button_Confirm"))
        confirm->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickSure(w, t); });
    return true;
}

void TiShiWindowLayer::onEnter() {
    UILayer::onEnter();
    layerAnimation(true);
}

void TiShiWindowLayer::onClickCancel(engine::Widget*, engine::TouchEventType type) {
    // The listener also hears the other phases of a touch; acting on Ended alone gives one action
    // per tap.
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    layerAnimation(false);
}

void TiShiWindowLayer::onClickSure(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    switch (SceneManager::getInstance()->getCurrentSceneId()) {
        case en_StartGameScene:
            // The channel's resources are released before the director is told to end.
            platform::ChannelSdk::instance().releaseResource();
            engine::Director::instance().end();
            break;
        case en_MainMenuScene:
            // The window stays open: the channel's logout notice brings back the start screen.
            Singleton<CZPSDK_Alllistener>::instance().logout();
            break;
        default:
            SceneManager::getInstance()->changeScene(en_MainMenuScene, false, 0, SceneManager::en_FadeBlack);
            layerAnimation(false);
            break;
    }
}

void TiShiWindowLayer::layerAnimation(bool open) {
    // Without a panel there is nothing to animate, so closing removes the layer at once instead of
    // waiting for an action that would never run.
    if (!panel) {
        if (!open) removeFromParent(true);
        return;
    }
    // Ends a scaling still in progress, so that opening and closing never pull on the panel
    // together. A second closing tap starts the shrinking anew, and the removal queued by the
    // first is dropped with its sequence.
    panel->stopAllActions();
    if (open) {
        panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(ANIMATION_SECONDS, 1)));
        return;
    }
    // The removal comes last in the sequence, so the layer stays until the panel has shrunk for
    // 0.3 seconds.
    panel->runAction(
        engine::Sequence::create({engine::EaseBackIn::create(engine::ScaleTo::create(ANIMATION_SECONDS, 0)),
                                  engine::CallFunc::create([this] { removeFromParent(true); })}));
}
