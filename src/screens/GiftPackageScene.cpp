/*
 * Builds the gift screen once, during init: the top bar, the notice button and a list filled from
 * two item templates. The slot index alone decides which template a slot uses and whether it can
 * be claimed. Nothing is requested from the server here, so the slots look the same on each visit.
 */
#include "screens/GiftPackageScene.h"

#include "engine/ListView.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "screens/HelpAndNoticeLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/SocialWidgets.h"

GiftPackageScene* GiftPackageScene::create() {
    auto* layer = new GiftPackageScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GiftPackageScene::init() {
    if (!UILayer::init()) return false;
    initLayer();
    return true;
}

void GiftPackageScene::initLayer() {
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        addChild(topLayer, 10);
        topLayer->layerAnimation(false, true);
    }
    // From here on each step needs the layout. The notice button is connected before the list is
    // looked up, so it works without one.
    if (!root) return;
    SocialWidgets::onTap(root, "Button_Notice", [this](engine::Widget* w) { onClickNotice(w); });
    listView = dynamic_cast<engine::ListView*>(root->findWidget("ListView_Gift"));
    if (!listView) return;
    for (int i = 0; i < ITEM_COUNT; ++i) {
        // Slot 0 uses the gold template, slots 1 to 9 the goods template. A template that cannot
        // be cloned ends the filling, and the slots already added stay.
        engine::Widget* item = i == 0 ? SocialWidgets::cloneTemplate(GOLD_ITEM_FILE, "Panel_GiftGoldItem")
                                      : SocialWidgets::cloneTemplate(GOODS_ITEM_FILE, "Panel_GiftGoodsItem");
        if (!item) return;
        engine::Widget* bg = item->findWidget("Image_Bg");
        engine::Widget* light = bg ? bg->findWidget("Image_GetLight") : nullptr;
        engine::Widget* get = bg ? bg->findWidget("Button_Get") : nullptr;
        if (i < OPEN_ITEMS) {
            // The light shrinks to 0.8 in one second and grows back to 1.0 in the next, so a pulse
            // takes two seconds and repeats without end.
            if (light)
                light->runAction(engine::RepeatForever::create(
                    engine::Sequence::create({engine::ScaleTo::create(GLOW_PULSE_SECONDS, GLOW_PULSE_SCALE),
                                              engine::ScaleTo::create(GLOW_PULSE_SECONDS, 1.0f)})));
            if (get) {
                // The tag holds the slot index, 0 to 6, so one handler can serve all open slots.
                get->setTag(i);
                SocialWidgets::onTap(get, [this](engine::Widget* w) { onClickGetAward(w); });
            }
        } else {
            // Slots 7 to 9 get no tap handler; their button is dimmed and also refuses touches, as
            // the dimming concerns only its look.
            if (light) light->setVisible(false);
            if (get) {
                get->setTouchEnabled(false);
                get->setBright(false);
            }
        }
        listView->pushBackCustomItem(item);
    }
}

void GiftPackageScene::onClickNotice(engine::Widget*) {
    if (HelpAndNoticeLayer* notice = HelpAndNoticeLayer::create(HelpAndNoticeLayer::NOTICE))
        addChild(notice, HelpAndNoticeLayer::WINDOW_Z_ORDER);
}

void GiftPackageScene::onClickGetAward(engine::Widget*) {}
