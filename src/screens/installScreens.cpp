#include "screens/installScreens.h"

#include "app/SceneManager.h"
#include "engine/Director.h"
#include "net/ListenerController.h"
#include "platform/ChannelSdk.h"
#include "platform/DesktopChannelSdk.h"
#include "screens/ArmyCreationScreen.h"
#include "screens/EquipmentShowScene.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/LoginInputLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/SettingScene.h"
#include "screens/ShieldingLayer.h"
#include "screens/StartGameScene.h"

void installScreens() {
    ShieldingLayer::installAsRequestMask();
    SceneManager::getInstance()->registerScreen(en_StartGameScene,
                                                []() -> engine::Layer* { return StartGameScene::create(); });
    SceneManager::getInstance()->registerScreen(en_MainMenuScene,
                                                []() -> engine::Layer* { return MainMenuScene::create(); });
    SceneManager::getInstance()->registerScreen(en_SettingScene,
                                                []() -> engine::Layer* { return SettingScene::create(); });
    SceneManager::getInstance()->registerScreen(
        en_ArmyCreationScreen, []() -> engine::Layer* { return ArmyCreationScreen::create(); });
    SceneManager::getInstance()->registerScreen(
        en_EquipmentShowScene, []() -> engine::Layer* { return EquipmentShowScene::create(); });

    ListenerController::ScreenHooks hooks;
    hooks.showMessage = [](const std::string& text, bool textIsId) {
        GeneralPopWindowLayer::showMessage(nullptr, text, textIsId);
    };
    hooks.createLoginWindow = []() -> engine::Node* { return LoginInputLayer::create(); };
    ListenerController::setScreenHooks(std::move(hooks));
    ListenerController::installChannelHooks();

    // Without a phone channel the game logs in through its own window.
    if (auto* desktop = dynamic_cast<platform::DesktopChannelSdk*>(&platform::ChannelSdk::instance()))
        desktop->setShowLoginWindow([] { ListenerController::getInstance()->loginByInput(); });
}
