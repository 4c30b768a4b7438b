/*
 * Lets the player pick two army numbers and leads from there into a friend fight. The picks live
 * in BattleGlobal, not in the layer, so the window opens with the last ones marked. Confirming
 * runs a chain of server requests in which each answer triggers the next step: onClickConfirm,
 * getArmyInfoCallBack if the player's own army is needed, askForFriendArmy,
 * getEnemyArmyInfoCallBack, then PvpFightSequence. Once closing is set, the buttons do nothing
 * more and pending answers are cancelled.
 */
#include "screens/LineupLayer.h"

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseBackInOut.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PvpFightSequence.h"
#include "screens/SocialWidgets.h"

namespace {
// The order matters: the position in this list becomes the button's tag, and the tag plus 1 is the
// army number.
const char* const kButtons[LineupLayer::ARMY_CHOICES] = {"Button_One", "Button_Two", "Button_Three",
                                                         "Button_Four", "Button_Five"};
}

LineupLayer* LineupLayer::create(int friendUserId) {
    auto* layer = new LineupLayer();
    if (!layer->initWith(friendUserId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LineupLayer::initWith(int userId) {
    if (!UILayer::init()) return false;
    friendUserId = userId;
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    // A layout that can't be loaded still gives a valid, empty layer; panel stays null, which
    // onEnter and close both allow for.
    if (!root) return true;
    panel = root->findWidget("Panel_Lineup");
    // Parked one window height up, from where onEnter slides it down into place.
    if (panel) panel->setPosition(engine::Vec2(0, engine::Director::instance().getWinSize().height));
    BattleGlobal& global = BattleGlobal::instance();
    engine::Widget* me = root->findWidget("Panel_Me");
    engine::Widget* other = root->findWidget("Panel_Other");
    for (int i = 0; i < ARMY_CHOICES; ++i) {
        // Both halves use the same button names, so each row is looked up inside its own half; a
        // search from root couldn't tell them apart.
        myButtons[i] = me ? me->findWidget(kButtons[i]) : nullptr;
        otherButtons[i] = other ? other->findWidget(kButtons[i]) : nullptr;
        if (myButtons[i]) {
            myButtons[i]->setTag(i);
            myButtons[i]->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickMyLineup(w, t); });
        }
        if (otherButtons[i]) {
            otherButtons[i]->setTag(i);
            otherButtons[i]->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickOtherLineup(w, t); });
        }
    }
    refreshRow(myButtons, global.myArmyNumber);
    refreshRow(otherButtons, global.otherArmyNumber);
    SocialWidgets::onTap(root, "Button_Sure", [this](engine::Widget* w) { onClickConfirm(w); });
    SocialWidgets::onTap(root, "Button_Cancel", [this](engine::Widget* w) { onClickCancel(w); });
    return true;
}

void LineupLayer::onEnter() {
    UILayer::onEnter();
    if (panel)
        panel->runAction(
            engine::EaseBackInOut::create(engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(0, 0))));
}

// choice is an army number from 1, the row index starts at 0: choice 3 gives the third button
// btn_3_selected.png and the others their plain picture. A choice outside 1 to 5 marks none. Empty
// slots and widgets that aren't buttons are passed over, as the cast gives null for both.
void LineupLayer::refreshRow(std::array<engine::Widget*, ARMY_CHOICES>& row, int choice) {
    for (int i = 0; i < ARMY_CHOICES; ++i) {
        auto* button = dynamic_cast<engine::Button*>(row[i]);
        if (!button) continue;
        const std::string picture =
            "LineupUI/btn_" + std::to_string(i + 1) + (i + 1 == choice ? "_selected" : "") + ".png";
        button->loadTextures(picture, picture, picture);
    }
}

void LineupLayer::onClickMyLineup(engine::Widget* sender, engine::TouchEventType type) {
    // The closing test keeps a touch during the slide out from changing the stored pick.
    if (type != engine::TouchEventType::Began || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    BattleGlobal::instance().myArmyNumber = sender->getTag() + 1;
    refreshRow(myButtons, sender->getTag() + 1);
}

void LineupLayer::onClickOtherLineup(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Began || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    BattleGlobal::instance().otherArmyNumber = sender->getTag() + 1;
    refreshRow(otherButtons, sender->getTag() + 1);
}

void LineupLayer::onClickConfirm(engine::Widget*) {
    if (closing) return;
    DataPool& pool = DataPool::instance();
    const int m = BattleGlobal::instance().myArmyNumber;
    // An army already fetched needs no first request: it is selected at once and the chain goes on
    // with the friend's army.
    if (pool.isArmyRequested(m) && pool.gameProgress) {
        pool.gameProgress->SetCurrentSelectedArmy(m);
        askForFriendArmy();
        return;
    }
    // The callback is registered before the request is sent, so the answer has somewhere to go.
    HTTPClient::instance()->setCallbackFunc(this, &LineupLayer::getArmyInfoCallBack);
    ServerApi::send(ServerApi::getArmyInfo({m}));
}

void LineupLayer::askForFriendArmy() {
    HTTPClient::instance()->setCallbackFunc(this, &LineupLayer::getEnemyArmyInfoCallBack);
    ServerApi::send(ServerApi::getOthersArmyInfo(friendUserId, BattleGlobal::instance().otherArmyNumber));
    platform::Analytics::instance().report("want fight with friend");
}

void LineupLayer::getArmyInfoCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    DataPool& pool = DataPool::instance();
    const int m = BattleGlobal::instance().myArmyNumber;
    const std::string text = answer->textOf(std::to_string(m));
    if (text.empty() || !pool.gameProgress) return;
    // The army is marked as requested only after its text has been decoded and its inventory
    // built. An answer that fails earlier leaves the mark unset, so the next confirm asks the
    // server again.
    pool.gameProgress->getArmy(m)->Decode(text);
    pool.gameProgress->CreateArmyInventory(m);
    pool.setArmyRequested(m);
    pool.gameProgress->SetCurrentSelectedArmy(m);
    askForFriendArmy();
}

void LineupLayer::getEnemyArmyInfoCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    armyInfo = answer->textOf("army_info");
    // The opponent's id and the cleared seed go into BattleGlobal before the start, as the call
    // itself carries only this layer, the fight kind and the army text.
    BattleGlobal::instance().enemyPlayerId = friendUserId;
    // A friend fight pays nothing and is not checked: no seed of an earlier match carries over.
    BattleGlobal::instance().battleSeed.reset();
    PvpFightSequence::start(this, BattleGlobal::FIGHT_FRIEND, armyInfo);
}

void LineupLayer::onClickCancel(engine::Widget*) {
    close();
}

// Runs once: a second tap during the slide would otherwise start another slide and a second
// removal. The callbacks are cancelled first, so that an answer arriving after the cancel can't
// start a fight or reach a layer that is gone.
void LineupLayer::close() {
    if (closing) return;
    closing = true;
    HTTPClient::instance()->cancelCallbacks(this);
    const float h = engine::Director::instance().getWinSize().height;
    // With no panel there is nothing to slide, so the layer goes at once.
    if (!panel) {
        removeFromParent();
        return;
    }
    // The removal is the last part of the sequence, so the layer lives until the slide has ended.
    panel->runAction(engine::Sequence::create(
        {engine::EaseBackInOut::create(engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(0, h))),
         engine::CallFunc::create([this] { removeFromParent(); })}));
}
