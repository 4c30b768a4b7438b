#pragma once
// The shop (scene 9): single offers of one piece, two to a row, and card packs of pieces drawn by
// rarity, two to a row, as the server lists them; buying is one request, and what was received
// shows in the result window and joins the collection. The price leaves the purse only when the
// server has confirmed the purchase. The recharge button opens the recharge window.
#include <functional>
#include <map>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class ListView;
class Node;
class Widget;
}  // namespace engine

class PublicTopLayer;

class ShopScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "ShopUI_1.ExportJson";
    static constexpr const char* SINGLE_ROW_FILE = "List_ShopEveryItem.ExportJson";
    static constexpr const char* PACK_ROW_FILE = "List_ShopItem.ExportJson";
    static constexpr float OFFER_ICON_SCALE = 1.2f;
    static constexpr int WINDOW_Z_ORDER = 4000;

    static ShopScene* create();

    void initLayer();
    void onEnterTransitionDidFinish() override;
    void shopListCallBack(const engine::PlistValue* answer);
    void onClickBuy(engine::Widget* sender);
    void buyCallBack(const engine::PlistValue* answer);
    // Opens the detail window of a piece on the shop.
    void onClickAttribute(int definitionId);
    void onClickRecharge(engine::Widget* sender);

    engine::ListView* getListView() const { return listView; }

protected:
    ShopScene() = default;
    bool init() override;

private:
    void fillSingle(engine::Widget* slot, const engine::PlistValue& offer);
    void fillPack(engine::Widget* slot, const engine::PlistValue& offer, int row);

    PublicTopLayer* topLayer = nullptr;
    engine::ListView* listView = nullptr;
    // The offers by package id: a buy button's tag finds the offer it was made for.
    std::map<int, engine::PlistValue> offers;
    int pendingPackage = -1;  // the offer being bought, until its answer arrives
};
