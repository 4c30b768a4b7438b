/*
 * Shows a scrollable text window that serves as help or as notice. The kind is stored first, then
 * initLayer loads the layout, connects the close button, places the text and sets the title.
 * Closing goes through the inherited window code, and endAnimationFinish finally takes the window
 * off its parent.
 */
#include "screens/HelpAndNoticeLayer.h"

#include "app/KV_TextFactory.h"
#include "engine/Button.h"
#include "engine/EaseBackOut.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/ScaleTo.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"

HelpAndNoticeLayer* HelpAndNoticeLayer::create(int32_t kind) {
    auto* layer = new HelpAndNoticeLayer();
    if (!layer->initWith(kind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HelpAndNoticeLayer::initWith(int32_t k) {
    if (!UILayer::init()) return false;
    // Must be set before initLayer, which reads it to choose the title.
    kind = k;
    initLayer();
    return true;
}

void HelpAndNoticeLayer::initLayer() {
    // The title pictures come from the settings sheet, also when the gift screen opens the window.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(SHEET_FILE);
    engine::Widget* root = loadWindow(LAYOUT_FILE, "Panel_HelpAndNotice");
    if (!root) return;
    if (auto* close = dynamic_cast<engine::Button*>(root->findWidget("Button_Close"))) {
        close->setPressedActionEnabled(true);
        onTap(close, this, &HelpAndNoticeLayer::onClickClose);
    }
    scrollView = dynamic_cast<engine::ScrollView*>(root->findWidget("ScrollView_HelpAndNotice"));
    if (scrollView) {
        // The inner container gets the full text height, so text taller than the visible area can
        // be scrolled.
        scrollView->setInnerContainerSize({scrollView->getContentSize().width, TEXT_HEIGHT});
        textLabel = engine::Label::create(KV_TextFactory::GetMsg("ID_HELP_INFO"), "微软雅黑", TEXT_SIZE,
                                          {TEXT_WIDTH, TEXT_HEIGHT}, engine::TextHAlignment::Left,
                                          engine::TextVAlignment::Top);
        // Anchored by its top left corner and placed at the container's full height, the label
        // starts at the upper edge, as y grows upwards. The height is read back from the
        // container, so the label follows the size it really has.
        textLabel->setAnchorPoint({0, 1});
        textLabel->setPosition(0, scrollView->getInnerContainerSize().height);
        textLabel->setColor({255, 210, 140});
        scrollView->addChild(textLabel);
        scrollView->jumpToTop();
    }
    auto* title = dynamic_cast<engine::ImageView*>(root->findWidget("Image_Title"));
    auto* titleText = dynamic_cast<engine::Text*>(root->findWidget("Label_Title"));
    // Any other kind keeps the title that the layout came with.
    if (kind == HELP) {
        if (title) title->loadTexture("SettingUI/title_help.png");
        if (titleText) titleText->setString(KV_TextFactory::GetMsg("ID_HELP_TITLE"));
    } else if (kind == NOTICE) {
        if (title) title->loadTexture("SettingUI/title_notice.png");
        if (titleText) titleText->setString(KV_TextFactory::GetMsg("ID_NOTICE_TITLE"));
    }
}

void HelpAndNoticeLayer::layerAnimation(bool show) {
    if (!show) {
        close();
        return;
    }
    // A window that is already closing is left alone, so the opening animation cannot work against
    // it. Running actions are stopped first, or two scalings would change the panel at once.
    if (panel && !isClosing()) {
        panel->stopAllActions();
        panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(ANIMATION_SECONDS, 1)));
    }
}

void HelpAndNoticeLayer::onClickClose(engine::Widget* sender, engine::TouchEventType type) {
    PopUpPanelLayer::onClickClose(sender, type);
}

void HelpAndNoticeLayer::endAnimationFinish() {
    // The parent's reference may be the last one, so no member may be used after this call.
    removeFromParent(true);
}
