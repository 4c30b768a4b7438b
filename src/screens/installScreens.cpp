/*
 * Connects the screens to the parts of the program that open them without naming their classes.
 * installScreens hands SceneManager a maker function for each scene id, gives CBattleLayer the
 * maker of its result screens, and gives ListenerController its message and login windows. It also
 * sets the clean-up that AppDelegate keeps for closing. The makers build nothing at this point; a
 * screen comes into being only when its maker is called, so this has to run before the first scene
 * is asked for.
 */
#include "screens/installScreens.h"

#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "battle/BattleGlobal.h"
#include "engine/Director.h"
#include "figures/KVUtilsArmature.h"
#include "net/ListenerController.h"
#include "platform/ChannelSdk.h"
#include "platform/DesktopChannelSdk.h"
#include "screens/ActiveScene.h"
#include "screens/ArmyCreationScreen.h"
#include "screens/CBattleLayer.h"
#include "screens/CheckpointScene.h"
#include "screens/CompetitiveScene.h"
#include "screens/DogfallLayer.h"
#include "screens/EmailScene.h"
#include "screens/EquipmentShowScene.h"
#include "screens/FriendScene.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/GiftPackageScene.h"
#include "screens/LoadingScene.h"
#include "screens/LoginInputLayer.h"
#include "screens/LoseLayer.h"
#include "screens/MainBranchScene.h"
#include "screens/MainMenuScene.h"
#include "screens/SettingScene.h"
#include "screens/ShieldingLayer.h"
#include "screens/ShopScene.h"
#include "screens/StartGameScene.h"
#include "screens/WinLayer.h"

namespace {

// The result screen of a decided battle: 1 victory, 2 defeat, 3 draw.
engine::Node* makeResultLayer(int result) {
    if (result == 1) return WinLayer::create();
    if (result == 2) return LoseLayer::create();
    if (result == 3) return DogfallLayer::create();
    // Any other value has no result screen and gives null.
    return nullptr;
}

}  // namespace

void installScreens() {
    // Only stored here. The body captures nothing and fetches the battle object when it is called,
    // so it acts on the state at that time.
    AppDelegate::releaseSharedCaches = [] {
        // A battle still under way when the game closes goes first: its figures hold armatures of
        // the shared pool, and the field holds its figures.
        BattleGlobal& battle = BattleGlobal::instance();
        battle.AfterEndGame();
        // BattleGlobal is a shared instance that remains after the battle ends, so without this
        // line it would keep pointing to the old layer.
        battle.displayLayer = nullptr;
        KVUtils::Armature_Uninstall();
    };
    ShieldingLayer::installAsRequestMask();
    // Where the return type is written out, the lambda yields an engine::Layer* itself. The
    // shorter lambdas yield whatever pointer create() returns, which must convert to the type
    // registerScreen expects.
    SceneManager::getInstance()->registerScreen(en_StartGameScene,
                                                []() -> engine::Layer* { return StartGameScene::create(); });
    SceneManager::getInstance()->registerScreen(en_CompetitiveScene,
                                                [] { return CompetitiveScene::create(); });
    SceneManager::getInstance()->registerScreen(en_FriendScene, [] { return FriendScene::create(); });
    SceneManager::getInstance()->registerScreen(en_EmailScene, [] { return EmailScene::create(); });
    SceneManager::getInstance()->registerScreen(en_ShopScene, [] { return ShopScene::create(); });
    SceneManager::getInstance()->registerScreen(en_ActiveScene, [] { return ActiveScene::create(); });
    SceneManager::getInstance()->registerScreen(en_GiftPackageScene,
                                                [] { return GiftPackageScene::create(); });
    SceneManager::getInstance()->registerScreen(en_LoadingScene,
                                                []() -> engine::Layer* { return LoadingScene::create(); });
    SceneManager::getInstance()->registerScreen(en_MainMenuScene,
                                                []() -> engine::Layer* { return MainMenuScene::create(); });
    SceneManager::getInstance()->registerScreen(en_SettingScene,
                                                []() -> engine::Layer* { return SettingScene::create(); });
    SceneManager::getInstance()->registerScreen(en_MainBranchScene,
                                                []() -> engine::Layer* { return MainBranchScene::create(); });
    SceneManager::getInstance()->registerScreen(en_CheckpointScene,
                                                []() -> engine::Layer* { return CheckpointScene::create(); });
    // The battle layer gets its result screens through this pointer, so a new outcome needs a case
    // in makeResultLayer.
    CBattleLayer::resultLayerMaker = makeResultLayer;
    SceneManager::getInstance()->registerScreen(
        en_ArmyCreationScreen, []() -> engine::Layer* { return ArmyCreationScreen::create(); });
    SceneManager::getInstance()->registerScreen(
        en_EquipmentShowScene, []() -> engine::Layer* { return EquipmentShowScene::create(); });

    ListenerController::ScreenHooks hooks;
    // The text and its flag pass through unchanged, and no parent is given for the window.
    hooks.showMessage = [](const std::string& text, bool textIsId) {
        GeneralPopWindowLayer::showMessage(nullptr, text, textIsId);
    };
    hooks.createLoginWindow = []() -> engine::Node* { return LoginInputLayer::create(); };
    // The hooks are moved away here, so any further hook must be assigned above this line. They
    // are also in place before installChannelHooks runs.
    ListenerController::setScreenHooks(std::move(hooks));
    ListenerController::installChannelHooks();

    // Without a phone channel the game logs in through its own window.
    if (auto* desktop = dynamic_cast<platform::DesktopChannelSdk*>(&platform::ChannelSdk::instance()))
        desktop->setShowLoginWindow([] { ListenerController::getInstance()->loginByInput(); });
}
