/*
 * Fills a list from a line template: create() loads the sheets of both layouts, then clones and
 * numbers one line per rank, from 1 to LINE_COUNT. The event tag passed in is not read, and a
 * background tap ends in close().
 */
#include "screens/ActiveRankLayer.h"

#include "engine/ListView.h"
#include "screens/SocialWidgets.h"

ActiveRankLayer* ActiveRankLayer::create(int) {
    auto* layer = new ActiveRankLayer();
    if (!layer->UILayer::init()) {
        delete layer;
        return nullptr;
    }
    SocialWidgets::loadSheets(LAYOUT_FILE);
    SocialWidgets::loadSheets(LINE_FILE);
    if (engine::Widget* root = layer->loadWindow(LAYOUT_FILE, "Panel_PaiHang")) {
        SocialWidgets::localise(root);
        if (engine::Widget* bg = root->findWidget("Panel_PaiHangNode")) {
            bg->setTouchEnabled(true);
            onTap(bg, layer, &ActiveRankLayer::onClickBgPanel);
        }
        layer->listView = dynamic_cast<engine::ListView*>(root->findWidget("ListView_PaiHang"));
        // A missing list ends the loop before its first pass. n is both the shown number and the
        // suffix of the name, so the third line shows 3 and its name ends in 3.
        for (int n = 1; layer->listView && n <= LINE_COUNT; ++n) {
            engine::Widget* line = SocialWidgets::cloneTemplate(LINE_FILE, "Panel_RankLine");
            if (!line) break;
            SocialWidgets::setNumber(line, "AtlasLabel_No", n);
            SocialWidgets::setText(line, "Label_Name", "玩家的姓名—" + std::to_string(n));
            layer->listView->pushBackCustomItem(line);
        }
    }
    layer->autorelease();
    return layer;
}

void ActiveRankLayer::onClickBgPanel(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    layerAnimation(false);
}

void ActiveRankLayer::layerAnimation(bool show) {
    if (!show) close();
}
