#include "app/MenuOrBackLayer.h"

#include "app/SceneManager.h"
#include "app/TiShiWindowLayer.h"
#include "engine/Director.h"
#include "engine/Scene.h"

MenuOrBackLayer* MenuOrBackLayer::create() {
    return createWith(new MenuOrBackLayer());
}

bool MenuOrBackLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(false);
    setKeypadEnabled(true);
    return true;
}

void MenuOrBackLayer::keyBackClicked() {
    if (SceneManager::getInstance()->getCurrentSceneId() == en_LoadingScene) return;
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) return;
    // While a request's waiting mask is up the screen is waiting for its answer.
    if (running->getChildByName("ShieldingLayer")) return;
    // Each press asks again with a window of its own.
    if (TiShiWindowLayer* window = TiShiWindowLayer::create()) running->addChild(window, WINDOW_Z_ORDER);
}
