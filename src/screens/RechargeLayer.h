#pragma once
// The recharge window of the shop: six diamond offers, three to a row. Buying one goes through the
// channel's payment; the diamonds come only when the game server's payment sync confirms it.
#include "engine/UILayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class RechargeLayer : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "RechargeUI_1.ExportJson";
    static constexpr const char* LINE_FILE = "List_RechargeLine.ExportJson";
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr int OFFER_COUNT = 6;
    // Diamonds of offers 1 to 6.
    static constexpr int OFFER_DIAMONDS[OFFER_COUNT] = {60, 300, 680, 1280, 3280, 6480};

    static RechargeLayer* create();

    void initLayer();
    // in: slide in from above; otherwise slide back up and go.
    void layerAnimation(bool in);
    void onClickBuyDiamond(engine::Widget* sender);
    void onClickClose(engine::Widget* sender);
    void endAnimationFinish();

    engine::ListView* getListView() const { return listView; }

protected:
    RechargeLayer() = default;
    void onEnter() override;

private:
    engine::Widget* panel = nullptr;
    engine::ListView* listView = nullptr;
    bool closing = false;
};
