#pragma once
// The gift screen (scene 13): ten reward slots, the first seven open with a glowing light, the
// last three dimmed; and the notice button. No reward is defined for the slots yet: claiming one
// only answers with the button's sound.
#include "engine/UILayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class PublicTopLayer;

class GiftPackageScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "GiftUI_1.ExportJson";
    static constexpr const char* GOLD_ITEM_FILE = "List_GiftGoldItem.ExportJson";
    static constexpr const char* GOODS_ITEM_FILE = "List_GiftGoodsItem.ExportJson";
    static constexpr int ITEM_COUNT = 10;
    static constexpr int OPEN_ITEMS = 7;
    static constexpr float GLOW_PULSE_SECONDS = 1.0f;
    static constexpr float GLOW_PULSE_SCALE = 0.8f;

    static GiftPackageScene* create();

    void initLayer();
    void onClickNotice(engine::Widget* sender);
    void onClickGetAward(engine::Widget* sender);

    engine::ListView* getListView() const { return listView; }

protected:
    GiftPackageScene() = default;
    bool init() override;

private:
    PublicTopLayer* topLayer = nullptr;
    engine::ListView* listView = nullptr;
};
