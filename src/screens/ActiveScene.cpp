/*
 * Shows one of four events at a time. initLayer() clones the four panels up front and builds the
 * list; a tap on a row stores its tag in selected, then setShow() restyles the rows, puts that
 * panel under mask and lets switchAddListener() wire its buttons and texts. One index ties this
 * together, so names, panels and switch cases must share the same order. Buttons inside the panels
 * carry a second set of tags, from which chankanDiQing() picks the enemy's text.
 */
#include "screens/ActiveScene.h"

#include "app/KV_TextFactory.h"
#include "engine/Button.h"
#include "engine/ListView.h"
#include "screens/ActiveInfoLayer.h"
#include "screens/ActiveRankLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/SocialWidgets.h"

// Indexed by list row, not by the number in the id: row 0 shows ID_ACTIVENAME_2 and opens
// kPanels[0], row 3 shows ID_ACTIVENAME_1 and opens kPanels[3].
const std::vector<std::string> ActiveScene::activeNames = {"ID_ACTIVENAME_2", "ID_ACTIVENAME_3",
                                                           "ID_ACTIVENAME_4", "ID_ACTIVENAME_1"};
const std::vector<std::string> ActiveScene::activeAInfos = {"ID_ACTIVE_JIXIAN_INFO", "ID_ACTIVE_JISU_INFO"};
const std::vector<std::string> ActiveScene::activeATimes = {"ID_ACTIVE_JIXIAN_TIME", "ID_ACTIVE_JISU_TIME"};
const std::vector<std::string> ActiveScene::activeAs = {"ID_ACTIVE_JIXIAN_DIQING", "ID_ACTIVE_JISU_DIQING"};
const std::vector<std::string> ActiveScene::activeBs = {"ID_ACTIVE_DUIZHI_1", "ID_ACTIVE_DUIZHI_2",
                                                        "ID_ACTIVE_DUIZHI_3", "ID_ACTIVE_DUIZHI_4",
                                                        "ID_ACTIVE_DUIZHI_5", "ID_ACTIVE_DUIZHI_6"};
const std::vector<std::string> ActiveScene::activeCInfos = {"ID_ACTIVE_JTJC_TIME", "ID_ACTIVE_JTSY_TIME"};

namespace {
const char* const kPanels[ActiveScene::EVENT_COUNT][2] = {{"ActiveOne_1.ExportJson", "Panel_ActiveOne"},
                                                          {"ActiveTwo_1.ExportJson", "Panel_ActiveTwo"},
                                                          {"ActiveThree_1.ExportJson", "Panel_ActiveThree"},
                                                          {"ActiveFour_1.ExportJson", "Panel_ActiveFour"}};
// chankanDiQing() tells its buttons apart by these tags. The six difficulties take 30 to 35, so
// the other two tags must stay outside that range.
constexpr int kTagJixian = 11, kTagJisu = 22, kTagNandu = 30;
}  // namespace

ActiveScene* ActiveScene::create() {
    auto* layer = new ActiveScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ActiveScene::init() {
    if (!UILayer::init()) return false;
    initLayer();
    return true;
}

void ActiveScene::initLayer() {
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        addChild(topLayer, 10);
        topLayer->layerAnimation(false, true);
    }
    // Null when the layout or its Image_Mask is missing; setShow() then returns before it places a
    // panel.
    mask = root ? root->findWidget("Image_Mask") : nullptr;
    // The RefPtrs keep each panel alive while it is out of the tree, so a panel taken off the mask
    // can be shown again without another load.
    for (int i = 0; i < EVENT_COUNT; ++i)
        panels[i] = SocialWidgets::cloneTemplate(kPanels[i][0], kPanels[i][1]);
    saveShow();
}

void ActiveScene::saveShow() {
    auto* list = dynamic_cast<engine::ListView*>(getWidgetByName("ListView_Active"));
    if (!list) return;
    for (int i = 0; i < EVENT_COUNT; ++i) {
        engine::Widget* item = SocialWidgets::cloneTemplate(ITEM_FILE, "Panel_ActiveItem");
        // Rows not reached keep a null button, which setShow() skips.
        if (!item) return;
        SocialWidgets::setText(item, "Label_Active", KV_TextFactory::GetMsg(activeNames[i]));
        buttons[i] =
            SocialWidgets::onTap(item, "Button_Active", [this](engine::Widget* w) { onClickActive(w); });
        if (buttons[i]) buttons[i]->setTag(i);
        list->pushBackCustomItem(item);
    }
}

void ActiveScene::onClickActive(engine::Widget* sender) {
    selected = sender->getTag();
    setShow();
}

// The rows come first: the chosen one gets the selected picture in all three button states and
// stops taking touches, so tapping it again cannot rebuild its panel. With row 2 chosen, rows 0, 1
// and 3 take touches again.
void ActiveScene::setShow() {
    for (int i = 0; i < EVENT_COUNT; ++i) {
        auto* button = dynamic_cast<engine::Button*>(buttons[i]);
        if (!button) continue;
        const char* picture = i == selected ? "ActiveUI/btn_active_selected.png" : "ActiveUI/btn_active.png";
        button->loadTextures(picture, picture, picture);
        button->setTouchEnabled(i != selected);
    }
    if (selected < 0 || selected >= EVENT_COUNT || !mask) return;
    mask->removeAllChildren();
    if (engine::Widget* panel = panels[selected].get()) {
        panel->setPosition(engine::Vec2(0, 0));
        mask->addChild(panel);
    }
    // Must follow addChild: the wiring finds the panel's widgets by searching from the mask.
    switchAddListener();
}

void ActiveScene::switchAddListener() {
    switch (selected) {
        case 0:
            activeOneListener();
            break;
        case 1:
            activeTwoListener();
            break;
        case 2:
            activeThreeListener();
            break;
        case 3:
            activeFourListener();
            break;
        default:
            break;
    }
}

void ActiveScene::setRuleAndTime(const char* rule, const char* time) {
    SocialWidgets::setText(mask, "Label_Rule", KV_TextFactory::GetMsg(rule));
    SocialWidgets::setText(mask, "Label_Time", KV_TextFactory::GetMsg(time));
    SocialWidgets::setText(mask, "Label_GetInfo", "");
}

void ActiveScene::activeOneListener() {
    // Both buttons get the same tag: it names the event, while the handler decides between the
    // ranking and the enemy window. The copy h is needed because a C++17 lambda cannot capture a
    // structured binding by name.
    for (auto [name, handler] : {std::pair{"Button_PaiHangBang", &ActiveScene::chakanRank},
                                 std::pair{"Button_ChaKanDiQing", &ActiveScene::chankanDiQing}})
        if (engine::Widget* b =
                SocialWidgets::onTap(mask, name, [this, h = handler](engine::Widget* w) { (this->*h)(w); }))
            b->setTag(kTagJixian);
    if (auto* get = dynamic_cast<engine::Button*>(SocialWidgets::onTap(mask, "Button_Get", nullptr))) {
        get->setTag(kTagJixian);
        get->setPressedActionEnabled(true);
    }
    setRuleAndTime(activeAInfos[0].c_str(), activeATimes[0].c_str());
}

// Same wiring as activeOneListener(), but with index 1 for the texts and tag 22, which leads
// chankanDiQing() to activeAs[1].
void ActiveScene::activeTwoListener() {
    for (auto [name, handler] : {std::pair{"Button_PaiHangBang", &ActiveScene::chakanRank},
                                 std::pair{"Button_ChaKanDiQing", &ActiveScene::chankanDiQing}})
        if (engine::Widget* b =
                SocialWidgets::onTap(mask, name, [this, h = handler](engine::Widget* w) { (this->*h)(w); }))
            b->setTag(kTagJisu);
    if (auto* get = dynamic_cast<engine::Button*>(SocialWidgets::onTap(mask, "Button_Get", nullptr))) {
        get->setTag(kTagJisu);
        get->setPressedActionEnabled(true);
    }
    setRuleAndTime(activeAInfos[1].c_str(), activeATimes[1].c_str());
}

void ActiveScene::activeThreeListener() {
    if (engine::Widget* panelMask = mask->findWidget("Panel_Mask")) panelMask->setTouchEnabled(false);
    SocialWidgets::setVisible(mask, "Button_Get", false);
    // k gives the button's name, its tag and later the text index: Button_Nandu_3 gets tag 33, and
    // 33 - 30 picks activeBs[3], ID_ACTIVE_DUIZHI_4. A missing button leaves the other tags
    // unchanged.
    for (int k = 0; k < 6; ++k) {
        auto* b = dynamic_cast<engine::Button*>(SocialWidgets::onTap(
            mask, "Button_Nandu_" + std::to_string(k), [this](engine::Widget* w) { chankanDiQing(w); }));
        if (!b) continue;
        b->setTag(kTagNandu + k);
        b->setPressedActionEnabled(true);
    }
}

void ActiveScene::activeFourListener() {
    if (auto* get = dynamic_cast<engine::Button*>(SocialWidgets::onTap(mask, "Button_Get", nullptr)))
        get->setPressedActionEnabled(true);
    // This event puts its text in Label_GetInfo, the label that setRuleAndTime() blanks for the
    // first two events.
    SocialWidgets::setText(mask, "Label_GetInfo", KV_TextFactory::GetMsg(activeCInfos[0]));
}

void ActiveScene::chakanRank(engine::Widget* sender) {
    if (ActiveRankLayer* rank = ActiveRankLayer::create(sender->getTag())) addChild(rank, WINDOW_Z_ORDER);
}

void ActiveScene::chankanDiQing(engine::Widget* sender) {
    const int tag = sender->getTag();
    std::string id;
    int kind = 0;
    if (tag == kTagJixian)
        id = activeAs[0];
    else if (tag == kTagJisu)
        id = activeAs[1];
    else if (tag >= kTagNandu && tag < kTagNandu + 6) {
        id = activeBs[tag - kTagNandu];
        kind = 1;
    }
    // A tag outside the known ones leaves id empty and opens no window.
    if (id.empty()) return;
    if (ActiveInfoLayer* info = ActiveInfoLayer::create(kind, KV_TextFactory::GetMsg(id)))
        addChild(info, WINDOW_Z_ORDER);
}
