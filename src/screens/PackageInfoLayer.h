#pragma once
// The result window of a purchase: the pieces received, five to a row, each named in its rarity's
// colour with its count. Opening it adds the pieces to the collection.
#include "engine/PlistValue.h"
#include "screens/PopUpPanelLayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class ShopScene;

class PackageInfoLayer : public PopUpPanelLayer {
public:
    static constexpr const char* LAYOUT_FILE = "PackageInfoUI.ExportJson";
    static constexpr const char* LINE_FILE = "List_PackageInfoLine.ExportJson";
    static constexpr int SLOTS_PER_LINE = 5;
    static constexpr float ICON_SCALE = 0.8f;

    static PackageInfoLayer* create(ShopScene* openingScreen, const engine::PlistValue& answer);

    void initLayer(const engine::PlistValue& answer);
    void onClickSure(engine::Widget* sender, engine::TouchEventType type);
    void onClickAttribute(engine::Widget* sender);

    engine::ListView* getListView() const { return listView; }

protected:
    PackageInfoLayer() = default;

private:
    ShopScene* shop = nullptr;
    engine::ListView* listView = nullptr;
};
