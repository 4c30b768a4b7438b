#pragma once
// The ranking window of an event: ten numbered lines with placeholder names, the same for every
// event until rankings are kept. Touching the background closes it.
#include "screens/PopUpPanelLayer.h"

namespace engine {
class ListView;
}

class ActiveRankLayer : public PopUpPanelLayer {
public:
    static constexpr const char* LAYOUT_FILE = "PaiHangUI_1.ExportJson";
    static constexpr const char* LINE_FILE = "List_RankItem.ExportJson";
    static constexpr int LINE_COUNT = 10;

    static ActiveRankLayer* create(int eventTag);

    void onClickBgPanel(engine::Widget* sender, engine::TouchEventType type);
    void layerAnimation(bool show);

    engine::ListView* getListView() const { return listView; }

protected:
    ActiveRankLayer() = default;

private:
    engine::ListView* listView = nullptr;
};
