/*
 * Builds the menu from a table that ties each button to a caption and a tag, and sends every tap
 * through one handler that switches on that tag. Most tags lead straight to a scene and two open a
 * window on top of the menu. The army editor and the equipment screen first check which armies are
 * already fetched; if some are lacking, a request goes out and its callback stores the armies in
 * the data pool before switching. The values shown come from the same pool and are rewritten when
 * its dirty flag is raised.
 */
#include "screens/MainMenuScene.h"

#include <string>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/Button.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "model/KV_MetaArmy.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/GeneralInputLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/HelpAndNoticeLayer.h"
#include "screens/ScreenLayout.h"
#include "screens/UIBtnSet.h"

namespace {

// One row per button. The tag must have a case in onClickToChangeScene, or a tap plays the sound
// and does nothing more.
struct MenuButton {
    const char* widget;
    int tag;
    const char* label;   // the caption under or on the button
    const char* textId;  // its text
};

// Scene ids and the menu's own two tags share one number range here, so TAG_GIFT and TAG_HELP must
// differ from every scene id the handler lists.
const MenuButton kButtons[] = {
    {"Button_Army", en_ArmyCreationScreen, "Label_Army", "ID_MENU_ARMY"},
    {"Button_Checkpoint", en_MainBranchScene, "Label_Checkpoint", "ID_MENU_CAMPAIGN"},
    {"Button_Competitive", en_CompetitiveScene, "Label_Competitive", "ID_MENU_ARENA"},
    {"Button_Shop", en_ShopScene, "Label_Shop", "ID_MENU_SHOP"},
    {"Button_Equipment", en_EquipmentShowScene, "Label_Equipment", "ID_MENU_EQUIPMENT"},
    {"Button_Friend", en_FriendScene, "Label_Friend", "ID_MENU_FRIEND"},
    {"Button_Setting", en_SettingScene, "Label_Setting", "ID_MENU_SETTING"},
    {"Button_Gift", MainMenuScene::TAG_GIFT, "Label_Gift", "ID_MENU_GIFT"},
    {"Button_Active", en_ActiveScene, "Label_Active", "ID_MENU_ACTIVE"},
    {"Button_Email", en_EmailScene, "Label_Email", "ID_MENU_EMAIL"},
    {"Button_FirstCharge", MainMenuScene::TAG_HELP, "Label_FirstCharge", "ID_MENU_HELP"},
};

void setText(engine::UILayer* layer, const char* name, const std::string& text) {
    // A widget that is absent or not a text is passed over, so a layout may leave out a caption or
    // value.
    if (auto* label = dynamic_cast<engine::Text*>(layer->getWidgetByName(name))) label->setString(text);
}

// A long nick name is drawn smaller rather than running into the values beside it.
void showName(engine::UILayer* layer, const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(layer->getWidgetByName("Label_Name"));
    if (!label) return;
    float size = MainMenuScene::NAME_FONT_SIZE;
    // The size drops one step at a time until the estimated width fits or the smallest size is
    // reached. At that limit the name is drawn even if it is still too wide.
    while (size > MainMenuScene::NAME_FONT_SIZE_AT_LEAST &&
           engine::Label::estimateWidth(name, size) > MainMenuScene::NAME_WIDTH)
        size -= 1;
    label->setFontSize(size);
    label->setString(name);
    // Until a name is chosen there is nothing to show.
    label->setVisible(!name.empty());
}

}  // namespace

MainMenuScene* MainMenuScene::create() {
    return createWith(new MainMenuScene());
}

bool MainMenuScene::init() {
    if (!UILayer::init()) return false;
    initLayer();
    return true;
}

void MainMenuScene::initLayer() {
    if (engine::Widget* root = ScreenLayout::load(LAYOUT_FILE)) addWidget(root);
    // Buying currencies is the shop's business; the menu's own buy buttons stay out of the way.
    for (const char* buy : {"Button_BuyPhysical", "Button_BuyGold", "Button_BuyDiamond"})
        UIBtnSetVisible(getWidgetByName(buy), false);
    if (auto* setting = dynamic_cast<engine::Button*>(getWidgetByName("Button_Setting")))
        setting->setPressedActionEnabled(true);
    if (engine::Widget* help = getWidgetByName("Button_FirstCharge")) {
        // Each call makes a new action, so the four steps of the sequence are separate objects.
        // Every swing is undone by the next one, so the button ends a round at its starting angle.
        // A round lasts 4 x 0.2 s plus the 4 s rest, 4.8 s in all.
        auto swing = [] { return engine::RotateBy::create(WOBBLE_SECONDS, WOBBLE_DEGREES); };
        auto back = [] { return engine::RotateBy::create(WOBBLE_SECONDS, -WOBBLE_DEGREES); };
        help->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {swing(), back(), swing(), back(), engine::DelayTime::create(WOBBLE_REST_SECONDS)})));
    }
    for (const MenuButton& b : kButtons) {
        setText(this, b.label, KV_TextFactory::GetMsg(b.textId));
        engine::Widget* button = getWidgetByName(b.widget);
        // A missing button is skipped after its caption is set; the other rows are still bound.
        if (!button) continue;
        button->setTag(b.tag);
        button->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickToChangeScene(w, t); });
    }
    const DataPool& pool = DataPool::instance();
    showName(this, pool.nickName);
    showValues();
    if (pool.nickName.empty()) {
        // A player without a name must choose one: this window has no way out but confirming.
        if (GeneralInputLayer* name = GeneralInputLayer::create(GeneralInputLayer::INPUT_NICK_NAME, this,
                                                                &MainMenuScene::createNameCallBack))
            addChild(name, GeneralInputLayer::WINDOW_Z_ORDER);
    }
    // The per-frame update is what notices a change of gold, diamonds or stamina while the menu is
    // open.
    scheduleUpdate();
}

void MainMenuScene::showValues() {
    const DataPool& pool = DataPool::instance();
    setText(this, "Label_Gold", std::to_string(pool.golds));
    setText(this, "Label_Diamond", std::to_string(pool.money));
    // Stamina is asked for through a method and not read from a field like the other two, so the
    // label holds the value at the moment of this call.
    setText(this, "Label_Physical", std::to_string(pool.currentStamina()));
}

void MainMenuScene::update(float) {
    DataPool& pool = DataPool::instance();
    if (!pool.topBarDirty) return;
    // The flag is lowered here, so one raise leads to one rewrite and not to one in every frame.
    pool.topBarDirty = false;
    showValues();
}

void MainMenuScene::createNameCallBack() {
    // The name is read back from the data pool, so it must be stored there before this callback
    // runs. The label, hidden while the name was empty, becomes visible again.
    showName(this, DataPool::instance().nickName);
}

void MainMenuScene::onClickToChangeScene(engine::Widget* sender, engine::TouchEventType type) {
    // A touch reports several phases; acting on the end alone gives one action per tap.
    if (type != engine::TouchEventType::Ended || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    const int tag = sender->getTag();
    switch (tag) {
        case en_ArmyCreationScreen:
            openArmyEditor();
            return;
        case en_EquipmentShowScene:
            openEquipment();
            return;
        case en_MainBranchScene:
        case en_CompetitiveScene:
        case en_ShopScene:
        case en_FriendScene:
        case en_SettingScene:
        case en_ActiveScene:
        case en_EmailScene:
            // The cast holds because each case above is itself a scene id. A new scene button that
            // needs no armies only has to join this list and the table.
            SceneManager::getInstance()->changeScene(static_cast<EnumSceneType>(tag), false);
            return;
        case TAG_GIFT:
            if (GeneralInputLayer* gift = GeneralInputLayer::create(GeneralInputLayer::INPUT_EXCHANGE_CODE))
                addChild(gift, GeneralInputLayer::WINDOW_Z_ORDER);
            return;
        case TAG_HELP:
            if (HelpAndNoticeLayer* help = HelpAndNoticeLayer::create(HelpAndNoticeLayer::HELP))
                addChild(help, HelpAndNoticeLayer::WINDOW_Z_ORDER);
            return;
        default:
            return;
    }
}

std::vector<int32_t> MainMenuScene::armiesToFetch(const DataPool& pool) {
    std::vector<int32_t> ids;
    // Army ids start at 1 and the last one is included. With armies 1 and 3 already fetched the
    // result is 2, 4, 5, 6.
    for (int32_t id = 1; id <= DataPool::ARMY_COUNT; ++id)
        if (!pool.isArmyRequested(id)) ids.push_back(id);
    return ids;
}

bool MainMenuScene::takeArmy(const engine::PlistValue& answer, int32_t id) {
    // The answer keys each army by its id in decimal, so army 3 is found under "3".
    const std::string& text = answer.textOf(std::to_string(id));
    // Leaving here keeps both the army and its fetched mark untouched.
    if (text.empty()) return false;
    DataPool& pool = DataPool::instance();
    // The progress record may not be loaded yet, and the next line needs it.
    if (!pool.gameProgress) pool.loadGameProgress();
    pool.gameProgress->getArmy(id)->Decode(text);
    pool.gameProgress->CreateArmyInventory(id);
    // The mark comes last, after the text is decoded and the stock built, because the other
    // methods take a marked army as ready for use.
    pool.setArmyRequested(id);
    return true;
}

void MainMenuScene::openArmyEditor() {
    // The editor waits for army 1 only; the other armies are not needed to open it.
    if (DataPool::instance().isArmyRequested(1)) {
        SceneManager::getInstance()->changeScene(en_ArmyCreationScreen, false);
        return;
    }
    HTTPClient::instance()->setCallbackFunc(this, &MainMenuScene::getArmyInfoCallBack_ArmyCreation);
    ServerApi::send(ServerApi::getArmyInfo({1}));
}

void MainMenuScene::getArmyInfoCallBack_ArmyCreation(const engine::PlistValue* answer) {
    // On a failure the window appears over the menu and no scene change follows, so the player can
    // tap again.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    // An answer without the army leaves the player on the menu, as if nothing was asked.
    if (DataPool::instance().isArmyRequested(1) || takeArmy(*answer, 1))
        SceneManager::getInstance()->changeScene(en_ArmyCreationScreen, false);
}

void MainMenuScene::openEquipment() {
    const DataPool& pool = DataPool::instance();
    // Unlike the army editor, this screen wants all the armies; only those still lacking are
    // requested.
    if (pool.isAllArmyRequested()) {
        SceneManager::getInstance()->changeScene(en_EquipmentShowScene, false);
        return;
    }
    HTTPClient::instance()->setCallbackFunc(this, &MainMenuScene::getArmyInfoCallBack_Collection);
    ServerApi::send(ServerApi::getArmyInfo(armiesToFetch(pool)));
}

void MainMenuScene::getArmyInfoCallBack_Collection(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    // An army the answer leaves empty is not decoded into an empty army: it stays unfetched and
    // is asked for again next time.
    for (int32_t id : armiesToFetch(DataPool::instance())) takeArmy(*answer, id);
    // The switch does not depend on what takeArmy returned: the equipment screen opens even if
    // some armies came back empty.
    SceneManager::getInstance()->changeScene(en_EquipmentShowScene, false);
}
