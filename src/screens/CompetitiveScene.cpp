/*
 * Runs the arena screen in three server steps: the player's own record, a matched opponent, and
 * the player's arena army if it has not been loaded yet. One button serves two purposes, asking
 * for a match first and starting the fight once an opponent is there. The match answer leaves the
 * opponent's army text and the seed in members, and startFight hands them on to the battle. Before
 * each request the method for its answer is registered with the HTTP client, so the order of these
 * two calls matters.
 */
#include "screens/CompetitiveScene.h"

#include "app/DataPool.h"
#include "app/SceneManager.h"
#include "battle/BattleGlobal.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LoadingBar.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/PvpFightSequence.h"
#include "screens/SocialWidgets.h"
#include "screens/UIBtnSet.h"

// A layer whose init fails is deleted here. Otherwise it is returned autoreleased, so the caller
// has to add or retain it.
CompetitiveScene* CompetitiveScene::create() {
    auto* layer = new CompetitiveScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Rises by one up to 21 and stays there: 19 gives 20, while 20 and 21 both give 21.
int CompetitiveScene::nextLevel(int level) {
    return level > 19 ? 21 : level + 1;
}

// Falls by one but not below 1: 21 gives 20, 3 gives 2, and both 2 and 1 give 1.
int CompetitiveScene::previousLevel(int level) {
    if (level > 19) return level - 1;
    return level <= 2 ? 1 : level - 1;
}

bool CompetitiveScene::init() {
    if (!UILayer::init()) return false;
    root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        addChild(topLayer, 10);
        topLayer->layerAnimation(true, true);
    }
    if (!root) return true;
    matchButton = root->findWidget("Button_MatchOrFight");
    SocialWidgets::onTap(matchButton, [this](engine::Widget* w) { onClickMatch(w); });
    UIBtnSetVisible(root->findWidget("Button_JoinOrExit"), false);
    for (const char* bar : {"LeftProgress_Value", "RightProgress_Value"})
        if (auto* b = dynamic_cast<engine::LoadingBar*>(root->findWidget(bar))) b->setPercent(0);
    SocialWidgets::setText(root, "Label_LeftName", DataPool::instance().nickName);
    // These numbers stay hidden until selfInfoCallBack has the real values; it shows the same
    // seven labels again, so the two lists must match.
    for (const char* name :
         {"AtlasLabel_LeftLevel", "AtlasLabel_RightLevel", "AtlasLabel_Middle", "AtlasLabel_WinCount",
          "AtlasLabel_LoseCount", "AtlasLabel_DogfallCount", "AtlasLabel_LeftLv"})
        SocialWidgets::setVisible(root, name, false);

    rightPeople = root->findWidget("Image_RightPeople");
    rightName = root->findWidget("Label_RightName");
    rightSmallLv = root->findWidget("Image_RightSmallLv");
    rightLv = root->findWidget("AtlasLabel_RightLv");
    rightMark = root->findWidget("Image_RightMark");
    light = root->findWidget("Image_Light");
    // The right side begins with its unmatched look; targetInfoCallBack swaps both pictures and
    // shows the widgets hidden below.
    SocialWidgets::setPicture(root, "Image_RightPeople", "CompetitiveUI/rightp.png");
    SocialWidgets::setPicture(root, "Image_RightMark", "CompetitiveUI/frame_mark.png");
    for (engine::Widget* w : {rightName, rightSmallLv, rightLv, light})
        if (w) w->setVisible(false);
    // Marks that there is no opponent yet, so an id from an earlier fight doesn't linger.
    BattleGlobal::instance().enemyPlayerId = -1;
    return true;
}

void CompetitiveScene::onEnterTransitionDidFinish() {
    UILayer::onEnterTransitionDidFinish();
    HTTPClient::instance()->setCallbackFunc(this, &CompetitiveScene::selfInfoCallBack);
    ServerApi::send(ServerApi::getPvpInfo());
}

void CompetitiveScene::backToMainMenu(int) {
    SceneManager::getInstance()->changeScene(en_MainMenuScene);
}

// Fills in the player's own level and record. A failed answer leads back to the main menu, whereas
// the other two callbacks stay on the screen, where the button can be tapped again.
void CompetitiveScene::selfInfoCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer, [this](int r) { backToMainMenu(r); })) return;
    const int level = SocialWidgets::number(*answer, "arena_level");
    SocialWidgets::setNumber(root, "AtlasLabel_LeftLevel", nextLevel(level));
    SocialWidgets::setNumber(root, "AtlasLabel_RightLevel", previousLevel(level));
    SocialWidgets::setNumber(root, "AtlasLabel_Middle", level);
    SocialWidgets::setNumber(root, "AtlasLabel_LeftLv", level);
    SocialWidgets::setNumber(root, "AtlasLabel_WinCount", SocialWidgets::number(*answer, "total_wins"));
    SocialWidgets::setNumber(root, "AtlasLabel_LoseCount", SocialWidgets::number(*answer, "total_faileds"));
    SocialWidgets::setNumber(root, "AtlasLabel_DogfallCount", SocialWidgets::number(*answer, "total_draps"));
    for (const char* name :
         {"AtlasLabel_LeftLevel", "AtlasLabel_RightLevel", "AtlasLabel_Middle", "AtlasLabel_WinCount",
          "AtlasLabel_LoseCount", "AtlasLabel_DogfallCount", "AtlasLabel_LeftLv"})
        SocialWidgets::setVisible(root, name, true);
    // The sign picks the bar and each point is worth ten percent: 3 fills the right bar to 30, -4
    // fills the left one to 40, and 0 leaves both empty.
    const int r = SocialWidgets::number(*answer, "arena_result");
    auto* left = dynamic_cast<engine::LoadingBar*>(root->findWidget("LeftProgress_Value"));
    auto* right = dynamic_cast<engine::LoadingBar*>(root->findWidget("RightProgress_Value"));
    if (r > 0 && right) right->setPercent(10 * r);
    if (r < 0 && left) left->setPercent(-10 * r);
}

void CompetitiveScene::onClickMatch(engine::Widget* sender) {
    // Remembers the tapped widget, since targetInfoCallBack turns this very button into the fight
    // button.
    matchButton = sender;
    HTTPClient::instance()->setCallbackFunc(this, &CompetitiveScene::targetInfoCallBack);
    ServerApi::send(ServerApi::matchingPvp());
    platform::Analytics::instance().report("start pvp match");
}

// Changes the screen from searching to ready. On failure it returns before touching anything, so
// the button still asks for a match.
void CompetitiveScene::targetInfoCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    if (auto* button = dynamic_cast<engine::Button*>(matchButton)) {
        button->loadTextures("CompetitiveUI/btn_fight.png", "CompetitiveUI/btn_fight_selected.png", "");
        SocialWidgets::onTap(button, [this](engine::Widget* w) { onClickFight(w); });
    }
    if (light) {
        light->setVisible(true);
        // Shrinks the glow to 0.8 and back to full size, two seconds a round, with no end of its
        // own.
        light->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(GLOW_PULSE_SECONDS, GLOW_PULSE_SCALE),
                                      engine::ScaleTo::create(GLOW_PULSE_SECONDS, 1.0f)})));
    }
    SocialWidgets::setPicture(root, "Image_RightPeople", "CompetitiveUI/rightp_light.png");
    SocialWidgets::setText(root, "Label_RightName", answer->textOf("nick_name"));
    SocialWidgets::setNumber(root, "AtlasLabel_RightLv", SocialWidgets::number(*answer, "arena_level"));
    for (engine::Widget* w : {rightName, rightSmallLv, rightLv})
        if (w) w->setVisible(true);
    SocialWidgets::setPicture(root, "Image_RightMark", "CompetitiveUI/frame_lv.png");
    // The army text and the seed wait in members until startFight, while the opponent's id goes to
    // the global battle state at once.
    armyInfo = answer->textOf("armyInfo");
    BattleGlobal::instance().enemyPlayerId = SocialWidgets::number(*answer, "player_id");
    battleSeed = ServerApi::battleSeedOf(*answer);
}

// The arena army is fetched only once: after getArmyInfoCallBack has marked it, later taps go
// straight to the fight.
void CompetitiveScene::onClickFight(engine::Widget*) {
    DataPool& pool = DataPool::instance();
    if (pool.isArmyRequested(KV_GameProgress::PVP_ARMY)) {
        startFight();
        return;
    }
    HTTPClient::instance()->setCallbackFunc(this, &CompetitiveScene::getArmyInfoCallBack);
    ServerApi::send(ServerApi::getArmyInfo({KV_GameProgress::PVP_ARMY}));
}

void CompetitiveScene::getArmyInfoCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    DataPool& pool = DataPool::instance();
    // The answer holds each army under its number written as text.
    const std::string text = answer->textOf(std::to_string(KV_GameProgress::PVP_ARMY));
    // Leaves before the army is marked as loaded, so the next tap on the fight button asks the
    // server again.
    if (text.empty() || !pool.gameProgress) return;
    pool.gameProgress->PVPArmy()->Decode(text);
    pool.gameProgress->CreateArmyInventory(KV_GameProgress::PVP_ARMY);
    // Marked only after decoding and building the inventory, because onClickFight takes the mark
    // to mean that the army is ready.
    pool.setArmyRequested(KV_GameProgress::PVP_ARMY);
    startFight();
}

// Both ways into the fight end here. The seed that came with the match is put in place before the
// sequence starts, so that the battle is fought with it.
void CompetitiveScene::startFight() {
    BattleGlobal::instance().battleSeed = battleSeed;
    PvpFightSequence::start(this, BattleGlobal::FIGHT_ARENA, armyInfo);
}
