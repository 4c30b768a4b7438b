/*
 * Builds a window whose panel waits above the screen, slides in on entering and slides back out
 * before the layer removes itself. Each buy button carries its offer number as a tag, and the tap
 * handler turns that number into an amount from OFFER_DIAMONDS for the payment call. Once closing
 * is set, further taps on the buttons do nothing while the panel slides away.
 */
#include "screens/RechargeLayer.h"

#include "app/DataPool.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackOut.h"
#include "engine/ListView.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "net/ListenerController.h"
#include "screens/SocialWidgets.h"

RechargeLayer* RechargeLayer::create() {
    auto* layer = new RechargeLayer();
    if (!layer->UILayer::init()) {
        delete layer;
        return nullptr;
    }
    layer->initLayer();
    layer->autorelease();
    return layer;
}

void RechargeLayer::initLayer() {
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    SocialWidgets::loadSheets(LINE_FILE);
    if (!root) return;
    panel = root->findWidget("Panel_Recharge");
    // With a screen height of 640 the panel waits centred at 1280, out of sight, until onEnter
    // slides it down to 320.
    if (panel) panel->setPosition(engine::Vec2(winSize.width / 2, 2 * winSize.height));
    if (auto* close = dynamic_cast<engine::Button*>(root->findWidget("Button_Close"))) {
        close->setPressedActionEnabled(true);
        SocialWidgets::onTap(close, [this](engine::Widget* w) { onClickClose(w); });
    }
    listView = dynamic_cast<engine::ListView*>(root->findWidget("ListView_Recharge"));
    if (!listView) return;
    for (int r = 0; r < 2; ++r) {
        engine::Widget* line = SocialWidgets::cloneTemplate(LINE_FILE, "Panel_RechargeLine");
        if (!line) return;
        for (int i = 1; i <= 3; ++i) {
            engine::Widget* offer = line->findWidget("Panel_" + std::to_string(i));
            if (!offer) continue;
            // Offers are numbered from 1 across both rows: the second panel of the second row is 3
            // * 1 + 2 = 5, and its amount is OFFER_DIAMONDS[4], 3280.
            const int n = 3 * r + i;
            SocialWidgets::setPicture(offer, "Image_Diamond",
                                      "RechargeUI/sprite_diamond_" + std::to_string(n) + ".png");
            SocialWidgets::setNumber(offer, "AtlasLabel_Amount", OFFER_DIAMONDS[n - 1]);
            if (engine::Widget* buy = SocialWidgets::onTap(
                    offer, "Button_BuyDiamond", [this](engine::Widget* w) { onClickBuyDiamond(w); }))
                buy->setTag(n);
        }
        listView->pushBackCustomItem(line);
    }
}

void RechargeLayer::onEnter() {
    UILayer::onEnter();
    layerAnimation(true);
}

void RechargeLayer::layerAnimation(bool in) {
    // With no panel there is nothing to slide, so closing removes the layer at once; otherwise it
    // would stay with closing set and could not be closed again.
    if (!panel) {
        if (!in) endAnimationFinish();
        return;
    }
    if (in) {
        panel->runAction(engine::EaseBackOut::create(
            engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(winSize.width / 2, winSize.height / 2))));
        return;
    }
    // Removal is the last step of the sequence, so the layer stays in place until the panel has
    // left the screen.
    panel->runAction(
        engine::Sequence::create({engine::EaseBackIn::create(engine::MoveTo::create(
                                      SLIDE_SECONDS, engine::Vec2(winSize.width / 2, 2 * winSize.height))),
                                  engine::CallFunc::create([this] { endAnimationFinish(); })}));
}

void RechargeLayer::onClickBuyDiamond(engine::Widget* sender) {
    const int n = sender->getTag();
    // The tag must be from 1 to 6 before n - 1 may index the table.
    if (closing || n < 1 || n > OFFER_COUNT) return;
    ListenerController::getInstance()->gamePay(OFFER_DIAMONDS[n - 1]);
}

void RechargeLayer::onClickClose(engine::Widget*) {
    if (closing) return;
    closing = true;
    layerAnimation(false);
}

void RechargeLayer::endAnimationFinish() {
    removeFromParent();
}
