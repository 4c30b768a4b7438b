/*
 * Requests the offer list once the entering transition has finished and lays the answer out as
 * rows of two slots, single offers first and packs after them. Each offer is also kept in a map by
 * package id, and its buy button carries that id as a tag. A tap looks the offer up, remembers the
 * id as pending and sends the purchase; the answer handler uses that id to find the price and the
 * currency to charge. Each request sets its own answer handler just before it is sent.
 */
#include "screens/ShopScene.h"

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/ImageView.h"
#include "engine/ListView.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/AttributeLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PackageInfoLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/RechargeLayer.h"
#include "screens/SocialWidgets.h"

namespace {
// The cost_type of a price in gold; a price in diamonds carries 0.
constexpr int kCostGold = 1;

std::string equipmentName(int definitionId) {
    // An offer without a piece has the id 0, which gets an empty name and is not looked up in the
    // definitions.
    if (definitionId == 0) return "";
    return KV_TextFactory::GetMsg(ModelEquipementEnum::GetFromId(definitionId)->nameId);
}
// A row's slots; the second one of a last row left unfilled is not shown.
void hideEmptySlot(engine::Widget* row, std::size_t filled) {
    // Five offers fill two rows and half of a third: 5 % 2 is 1, so the last row's slots[1] is
    // hidden. An even count leaves no gap, and an empty list has no row at all.
    if (!row || filled % 2 == 0) return;
    const auto& slots = row->getChildren();
    if (slots.size() > 1) slots[1]->setVisible(false);
}

// The price in the label of its currency; the other currency's label, with its coin, is not shown.
void showPrice(engine::Widget* slot, const engine::PlistValue& offer) {
    const bool gold = SocialWidgets::number(offer, "cost_type") == kCostGold;
    SocialWidgets::setNumber(slot, gold ? "AtlasLabel_GoldValue" : "AtlasLabel_DiamondValue",
                             SocialWidgets::number(offer, "price"));
    SocialWidgets::setVisible(slot, gold ? "AtlasLabel_DiamondValue" : "AtlasLabel_GoldValue", false);
    SocialWidgets::setVisible(slot, gold ? "Image_DiamondMark" : "Image_GoldMark", false);
}

}  // namespace

ShopScene* ShopScene::create() {
    auto* layer = new ShopScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShopScene::init() {
    if (!UILayer::init()) return false;
    initLayer();
    return true;
}

void ShopScene::initLayer() {
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        addChild(topLayer, 10);
        topLayer->layerAnimation(false, true);
    }
    // The sheets of both row templates are registered while the screen is built, before the answer
    // comes and rows are cloned.
    SocialWidgets::loadSheets(SINGLE_ROW_FILE);
    SocialWidgets::loadSheets(PACK_ROW_FILE);
    if (!root) return;
    listView = dynamic_cast<engine::ListView*>(root->findWidget("ListView_Shop"));
    SocialWidgets::onTap(root, "Button_Recharge", [this](engine::Widget* w) { onClickRecharge(w); });
}

void ShopScene::onEnterTransitionDidFinish() {
    UILayer::onEnterTransitionDidFinish();
    // The handler is set before the request goes out, so that the answer finds it in place.
    HTTPClient::instance()->setCallbackFunc(this, &ShopScene::shopListCallBack);
    ServerApi::send(ServerApi::packageList());
}

void ShopScene::fillSingle(engine::Widget* slot, const engine::PlistValue& offer) {
    const int card = SocialWidgets::number(offer, "card_id");
    if (auto* icon = dynamic_cast<engine::ImageView*>(slot->findWidget("Image_EquipmentMark"))) {
        // The picture is named after the card id, so card 1203 uses "1203.png"; the id 0 has a
        // picture of its own.
        icon->loadTexture(card == 0 ? "NULL.png" : std::to_string(card) + ".png");
        icon->setScale(OFFER_ICON_SCALE);
    }
    SocialWidgets::setText(slot, "Label_Name", equipmentName(card));
    showPrice(slot, offer);
    SocialWidgets::setNumber(slot, "AtlasLabel_Num", SocialWidgets::number(offer, "count"));
    // The card id travels as the widget's tag, and the handler reads it back from the widget that
    // was tapped.
    if (engine::Widget* detail = SocialWidgets::onTap(
            slot, "Button_Equipment", [this](engine::Widget* w) { onClickAttribute(w->getTag()); }))
        detail->setTag(card);
    if (engine::Widget* buy =
            SocialWidgets::onTap(slot, "Button_Buy", [this](engine::Widget* w) { onClickBuy(w); }))
        buy->setTag(SocialWidgets::number(offer, "package_id"));
}

void ShopScene::fillPack(engine::Widget* slot, const engine::PlistValue& offer, int row) {
    const bool gold = SocialWidgets::number(offer, "cost_type") == kCostGold;
    // Here the slot itself is the picture. Its frame depends on currency and row: a gold pack in
    // the second row uses "ShopUI/frame_gold_2.png".
    if (auto* image = dynamic_cast<engine::ImageView*>(slot))
        image->loadTexture(std::string(gold ? "ShopUI/frame_gold_" : "ShopUI/frame_diamond_") +
                           std::to_string(row) + ".png");
    showPrice(slot, offer);
    const struct {
        const char* label;
        const char* key;
    } counts[] = {{"Label_WhiteNum", "white_cnt"},
                  {"Label_GreenNum", "green_cnt"},
                  {"Label_PurpleNum", "blue_cnt"},
                  {"Label_OrangeNum", "violet_cnt"}};
    for (const auto& c : counts)
        SocialWidgets::setText(slot, c.label, "x " + std::to_string(SocialWidgets::number(offer, c.key)));
    if (engine::Widget* buy =
            SocialWidgets::onTap(slot, "Button_Buy", [this](engine::Widget* w) { onClickBuy(w); }))
        buy->setTag(SocialWidgets::number(offer, "package_id"));
}

void ShopScene::shopListCallBack(const engine::PlistValue* answer) {
    // The failure check runs first, so a failed answer is reported even when the layout has no
    // list; the lists below are read only after it passes.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer) || !listView) return;
    offers.clear();
    engine::Widget* row = nullptr;
    std::size_t i = 0;
    for (const engine::PlistValue& offer : answer->get("single_package_list").elements()) {
        // An even index starts a new row and i % 2 picks the slot: offers 0 and 1 share the first
        // row, and offer 2 opens the second.
        if (i % 2 == 0) {
            row = SocialWidgets::cloneTemplate(SINGLE_ROW_FILE, "Panel_ShopDayItem");
            if (!row) return;
            listView->pushBackCustomItem(row);
        }
        const auto& slots = row->getChildren();
        if (i % 2 < slots.size())
            if (auto* slot = dynamic_cast<engine::Widget*>(slots[i % 2])) fillSingle(slot, offer);
        // The map keeps its own copy, because the offer is needed again when it is bought, long
        // after this answer has been handled.
        offers[SocialWidgets::number(offer, "package_id")] = offer;
        ++i;
    }
    hideEmptySlot(row, i);
    // Packs begin on a row of their own even if the single offers ended in a half-filled one.
    // packRow is raised as each row is added, so fillPack sees numbers from 1.
    row = nullptr;
    std::size_t j = 0;
    int packRow = 0;
    for (const engine::PlistValue& offer : answer->get("package_list").elements()) {
        if (j % 2 == 0) {
            row = SocialWidgets::cloneTemplate(PACK_ROW_FILE, "Panel_ShopItem");
            if (!row) return;
            listView->pushBackCustomItem(row);
            ++packRow;
        }
        const auto& slots = row->getChildren();
        if (j % 2 < slots.size())
            if (auto* slot = dynamic_cast<engine::Widget*>(slots[j % 2])) fillPack(slot, offer, packRow);
        offers[SocialWidgets::number(offer, "package_id")] = offer;
        ++j;
    }
    hideEmptySlot(row, j);
}

void ShopScene::onClickBuy(engine::Widget* sender) {
    const int package = sender->getTag();
    auto it = offers.find(package);
    // An id that is not in the map stops here, before anything is reported or sent.
    if (it == offers.end()) return;
    // buyCallBack receives only the answer, so the package it belongs to has to be remembered
    // here.
    pendingPackage = package;
    const bool gold = SocialWidgets::number(it->second, "cost_type") == kCostGold;
    platform::Analytics::instance().report(
        "buy package",
        std::to_string(package) + " " + it->second.textOf("price") + (gold ? " gold" : " diamonds"));
    HTTPClient::instance()->setCallbackFunc(this, &ShopScene::buyCallBack);
    ServerApi::send(ServerApi::buyCard(package));
}

void ShopScene::buyCallBack(const engine::PlistValue* answer) {
    // The id is taken and cleared before the failure check, so a refused purchase leaves nothing
    // pending and charges nothing.
    const int package = pendingPackage;
    pendingPackage = -1;
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    auto it = offers.find(package);
    if (it != offers.end()) {
        DataPool& pool = DataPool::instance();
        const int price = SocialWidgets::number(it->second, "price");
        // The offer's currency decides the balance: a price of 300 with cost_type 0 lowers money
        // by 300 and leaves golds alone.
        if (SocialWidgets::number(it->second, "cost_type") == 0)
            pool.money -= price;
        else
            pool.golds -= price;
        pool.topBarDirty = true;
    }
    // The result window needs only the answer, so it opens even when the offer was not found
    // above.
    if (PackageInfoLayer* result = PackageInfoLayer::create(this, *answer)) addChild(result, WINDOW_Z_ORDER);
}

void ShopScene::onClickAttribute(int definitionId) {
    // One above the other windows of the shop, so the details cover a result window that is
    // already open.
    if (AttributeLayer* window = AttributeLayer::create(definitionId)) addChild(window, WINDOW_Z_ORDER + 1);
}

void ShopScene::onClickRecharge(engine::Widget*) {
    platform::Analytics::instance().report("want recharge");
    if (RechargeLayer* recharge = RechargeLayer::create()) addChild(recharge, WINDOW_Z_ORDER);
}
