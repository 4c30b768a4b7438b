/*
 * Builds the window in one pass: create() loads the layout, writes the text and wires both taps,
 * and both handlers drop touch events that acceptsTap() refuses. A background tap goes through
 * layerAnimation(false) to close().
 */
#include "screens/ActiveInfoLayer.h"

#include "screens/GeneralPopWindowLayer.h"
#include "screens/SocialWidgets.h"

ActiveInfoLayer* ActiveInfoLayer::create(int32_t kind, const std::string& text) {
    auto* layer = new ActiveInfoLayer();
    // The qualified call runs UILayer's own init, not an override further down. On failure nothing
    // else owns the layer yet, so it is deleted here.
    if (!layer->UILayer::init()) {
        delete layer;
        return nullptr;
    }
    layer->kind = kind;
    SocialWidgets::loadSheets(LAYOUT_FILE);
    if (engine::Widget* root = layer->loadWindow(LAYOUT_FILE, "Panel_ChaKanInfo")) {
        SocialWidgets::localise(root);
        SocialWidgets::setText(root, "Label_Info", text);
        onTap(root->findWidget("Button_TiaoZhan"), layer, &ActiveInfoLayer::tiaozhanCallBack);
        if (engine::Widget* bg = root->findWidget("Panel_ChaKanInfoNode")) {
            bg->setTouchEnabled(true);
            onTap(bg, layer, &ActiveInfoLayer::onClickBgPanel);
        }
    }
    layer->autorelease();
    return layer;
}

void ActiveInfoLayer::tiaozhanCallBack(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    GeneralPopWindowLayer::showMessage(this, "ID_MSG_FUNCTION_NOT_OPEN", true);
}

void ActiveInfoLayer::onClickBgPanel(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    layerAnimation(false);
}

void ActiveInfoLayer::layerAnimation(bool show) {
    if (!show) close();
}
