/*
 * Keeps one mask in a static reference and attaches it to the running scene while a request is in
 * flight. The request channel drives it through two hooks, one showing and one removing. Removal
 * detaches the node but keeps the reference, so the next showing reuses the same mask.
 */
#include "screens/ShieldingLayer.h"

#include "app/SceneManager.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/LayoutReader.h"
#include "engine/Scene.h"
#include "net/HTTPClient.h"

engine::RefPtr<ShieldingLayer> ShieldingLayer::sLayer;

ShieldingLayer* ShieldingLayer::create() {
    return createWith(new ShieldingLayer());
}

bool ShieldingLayer::init() {
    if (!UILayer::init()) return false;
    setName(NODE_NAME);
    setTouchPriority(MASK_TOUCH_PRIORITY);
    // Without its layout the mask still blocks: onTouchBegan takes every touch.
    if (engine::Widget* root =
            engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName("MaskUI.ExportJson"))) {
        addWidget(root);
        if (auto* panel = dynamic_cast<engine::Layout*>(root->findWidget("Panel_Mask"))) {
            panel->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
            panel->setBackGroundColor(engine::Color3B{0, 0, 0});
            panel->setBackGroundColorOpacity(MASK_OPACITY);
        }
    }
    return true;
}

bool ShieldingLayer::onTouchBegan(const engine::Touch& touch) {
    // The base handler runs, but its result is dropped: returning true claims the touch even where
    // no widget of the mask is hit.
    UILayer::onTouchBegan(touch);
    return true;
}

void ShieldingLayer::showShildingLayer() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) return;
    if (!sLayer) sLayer = create();
    if (!sLayer) return;
    if (sLayer->getParent() == running) return;
    // A node has one parent at a time, so a mask left in an earlier scene is detached before it
    // joins the running one.
    if (sLayer->getParent()) sLayer->removeFromParent(true);
    running->addChild(sLayer.get(), MASK_Z_ORDER);
}

void ShieldingLayer::removeSelf() {
    if (sLayer && sLayer->getParent()) sLayer->removeFromParent(true);
}

bool ShieldingLayer::isShown() {
    return sLayer && sLayer->getParent() &&
           sLayer->getParent() == engine::Director::instance().getRunningScene();
}

void ShieldingLayer::installAsRequestMask() {
    HTTPClient::setMaskHooks([] { showShildingLayer(); }, [] { removeSelf(); });
}
