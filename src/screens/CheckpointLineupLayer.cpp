/*
 * Lets the player pick one of five armies on a panel that slides in from above, and reports back
 * once an army with units is confirmed. The pick is kept in BattleGlobal's campaignArmyNumber,
 * which counts from 1, while button tags and picture indexes count from 0. A confirm goes straight
 * to chooseArmy when the army was fetched before; otherwise it sends a request and
 * getArmyInfoCallBack gets there after decoding the answer. Two flags guard this path: confirmBusy
 * covers one confirm attempt, and closing shuts out touches and late answers once the panel is
 * leaving.
 */
#include "screens/CheckpointLineupLayer.h"

#include <string>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseBackInOut.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/ScreenLayout.h"

CheckpointLineupLayer* CheckpointLineupLayer::create(CheckpointScene* scene, Completion onChosen) {
    auto* layer = new CheckpointLineupLayer();
    if (!layer->initWith(scene, std::move(onChosen))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A layout that fails to load still counts as success and leaves an empty layer with a null panel,
// which is why onEnter and close check the panel.
bool CheckpointLineupLayer::initWith(CheckpointScene* owner, Completion chosen) {
    if (!UILayer::init()) return false;
    scene = owner;
    onChosen = std::move(chosen);
    engine::Widget* root = ScreenLayout::load(LAYOUT_FILE);
    if (!root) return true;
    addWidget(root);
    panel = root->findWidget("Panel_Lineup");
    // The panel waits one window height above its resting place; onEnter moves it down by the same
    // height, so it comes to rest at 0.
    if (panel) panel->setPosition(0, engine::Director::instance().getWinSize().height);
    if (auto* title = dynamic_cast<engine::Text*>(root->findWidget("Label_Title")))
        title->setString(KV_TextFactory::GetMsg("ID_LINEUP_TITLE"));
    const char* names[ARMY_BUTTONS] = {"Button_One", "Button_Two", "Button_Three", "Button_Four",
                                       "Button_Five"};
    for (int t = 0; t < ARMY_BUTTONS; ++t) {
        armyButtons[t] = dynamic_cast<engine::Button*>(root->findWidget(names[t]));
        if (!armyButtons[t]) continue;
        armyButtons[t]->setTag(t);
        armyButtons[t]->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType e) { onClickMyLineup(w, e); });
    }
    // Army number 3 lights index 2. A number of 0 would give -1, which matches no button and
    // leaves them all dark.
    setShowMyLineup(BattleGlobal::instance().campaignArmyNumber - 1);
    if ((confirmButton = root->findWidget("Button_Sure")))
        confirmButton->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType e) { onClickConfirm(w, e); });
    if (engine::Widget* cancel = root->findWidget("Button_Cancel"))
        cancel->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType e) { onClickCancel(w, e); });
    return true;
}

void CheckpointLineupLayer::onEnter() {
    UILayer::onEnter();
    const float h = engine::Director::instance().getWinSize().height;
    if (panel)
        panel->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(SLIDE_SECONDS, {0, -h})));
}

void CheckpointLineupLayer::setShowMyLineup(int index) {
    for (int t = 0; t < ARMY_BUTTONS; ++t) {
        if (!armyButtons[t]) continue;
        const std::string base = "LineupUI/btn_" + std::to_string(t + 1);
        const std::string picture = t == index ? base + "_selected.png" : base + ".png";
        armyButtons[t]->loadTextures(picture, base + "_selected.png", picture);
    }
}

void CheckpointLineupLayer::onClickMyLineup(engine::Widget* sender, engine::TouchEventType type) {
    // The army is chosen the moment a finger lands on its button.
    if (type != engine::TouchEventType::Began || !sender || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    setShowMyLineup(sender->getTag());
    BattleGlobal::instance().campaignArmyNumber = sender->getTag() + 1;
}

void CheckpointLineupLayer::onClickCancel(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    close();
}

void CheckpointLineupLayer::onClickConfirm(engine::Widget* sender, engine::TouchEventType type) {
    if (closing || !sender) return;
    // From the first moment of a touch the button takes no other touch until the choice is settled.
    if (type == engine::TouchEventType::Began) {
        if (confirmBusy) sender->abandonTouch();
        confirmBusy = true;
        return;
    }
    if (type == engine::TouchEventType::Canceled) {
        // A touch that slid away gives the button back.
        confirmBusy = false;
        return;
    }
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    DataPool& pool = DataPool::instance();
    const int n = BattleGlobal::instance().campaignArmyNumber;
    if (pool.isArmyRequested(n)) {
        chooseArmy(n);
        return;
    }
    // The callback is set before the request goes out, because send itself is not told who
    // receives the answer. confirmBusy stays true while the answer is awaited.
    HTTPClient::instance()->setCallbackFunc(this, &CheckpointLineupLayer::getArmyInfoCallBack);
    ServerApi::send(ServerApi::getArmyInfo({n}));
}

// The army is selected before its units are counted, so it stays the selected one even when it is
// refused for having none. On success close runs first: onClosed is therefore heard before
// onChosen, and onChosen runs while the panel is still sliding away.
void CheckpointLineupLayer::chooseArmy(int n) {
    DataPool& pool = DataPool::instance();
    KV_GameProgress* game = pool.gameProgress.get();
    if (!game) return;
    game->SetCurrentSelectedArmy(n);
    if (game->CurrentSelectedArmy()->GetNumUnitInArmy() > 0) {
        close();
        if (onChosen) onChosen();
        return;
    }
    GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_UNIT_IN_ARMY", true);
    confirmBusy = false;
}

void CheckpointLineupLayer::getArmyInfoCallBack(const engine::PlistValue* answer) {
    if (closing) return;
    // This check has to stay ahead of the first use of the answer, which is dereferenced just
    // below.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) {
        confirmBusy = false;
        return;
    }
    const int n = BattleGlobal::instance().campaignArmyNumber;
    const std::string& text = answer->textOf(std::to_string(n));
    DataPool& pool = DataPool::instance();
    KV_GameProgress* game = pool.gameProgress.get();
    if (text.empty() || !game) {
        confirmBusy = false;
        return;
    }
    // Decoding comes before chooseArmy, which counts the decoded units. The army is marked as
    // fetched only here, so after a failed or empty answer the next confirm asks the server again.
    game->getArmy(n)->Decode(text);
    game->CreateArmyInventory(n);
    pool.setArmyRequested(n);
    chooseArmy(n);
}

// The flag is set before anything else, so a second call does nothing and onClosed is told once,
// at the start of the slide and not at its end. The layer removes itself only after the panel has
// moved out; without a panel it runs the removal on itself.
void CheckpointLineupLayer::close() {
    if (closing) return;
    closing = true;
    if (onClosed) onClosed();
    const float h = engine::Director::instance().getWinSize().height;
    engine::FiniteTimeAction* remove = engine::CallFunc::create([this] { removeFromParent(); });
    if (!panel) {
        runAction(remove);
        return;
    }
    panel->runAction(engine::Sequence::create(
        {engine::EaseBackInOut::create(engine::MoveBy::create(SLIDE_SECONDS, {0, h})), remove}));
}
