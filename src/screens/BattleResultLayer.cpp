/*
 * Carries a finished fight from the battle to its result panel. Initialisation loads the layout
 * for the campaign or for fights between players and parks the panel out of sight; entering the
 * scene sends the result, and the answer's callback drops the panel in. In the campaign a good
 * answer first passes through the subclass hooks onStageAnswer and SetViewNormalMode. The flag
 * campaign, set once at initialisation, picks the layout, the report and the scene to return to.
 */
#include "screens/BattleResultLayer.h"

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "definitions/ModelCampaignEnum.h"
#include "engine/Director.h"
#include "engine/EaseBackInOut.h"
#include "engine/MoveTo.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/CampaignRules.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/ScreenLayout.h"

bool BattleResultLayer::initWith(const Kind& kind) {
    if (!UILayer::init()) return false;
    fightResult = kind.fightResult;
    campaign = BattleGlobal::instance().fightMode == BattleGlobal::FIGHT_CAMPAIGN;
    const engine::Size win = engine::Director::instance().getWinSize();
    // Without a layout both root and panel stay null, and the later steps check for that; the
    // result is still reported.
    if ((root = ScreenLayout::load(campaign ? kind.campaignLayout : kind.pvpLayout))) {
        addWidget(root);
        panel = root->findWidget(kind.panelName);
        if (engine::Widget* close = root->findWidget("Button_Close"))
            close->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickCloseCallBack(w, t); });
    }
    // Above the window, and hidden, until the server has answered.
    if (panel) {
        // The panel is placed at one and a half window heights: in a window 640 high it waits at
        // 960 and later drops to 320.
        panel->setPosition(win.width * 0.5f, win.height * 1.5f);
        panel->setVisible(false);
    }
    changeBackgroundMusic("MUSIC_MAIN_VIEW");
    // Sounds left over from the battle are stopped before the result's own sound starts; the other
    // way round it would be cut off too.
    stopAllSounds();
    playSound(kind.sound);
    return true;
}

ModelCampaignSection* BattleResultLayer::FoughtSection() {
    return CampaignRules::CurrentSection();
}

void BattleResultLayer::onEnter() {
    UILayer::onEnter();
    DataPool& pool = DataPool::instance();
    BattleGlobal& global = BattleGlobal::instance();
    if (!campaign) {
        // The callback is set before the request goes out, so the answer has a receiver.
        HTTPClient::instance()->setCallbackFunc(this, &BattleResultLayer::getPVPCallBack);
        ServerApi::send(ServerApi::reportPvpResult(global.enemyPlayerId, fightResult,
                                                   global.fightMode == BattleGlobal::FIGHT_ARENA
                                                       ? ServerApi::FIGHT_TYPE_ARENA
                                                       : ServerApi::FIGHT_TYPE_FRIEND));
        return;
    }
    ModelCampaign* model = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = pool.gameProgress.get();
    // With no campaign data or no progress nothing is sent and no answer will come, so the panel
    // drops at once; otherwise it would stay hidden and could not be closed.
    if (!model || !game) {
        layerAnimation();
        return;
    }
    const MetaCampaignProgress& p = *game->GetCampaignProgress();
    // The report needs the act and process numbers, so the selected line, chapter and stage are
    // first turned into a position. The same position gives the level name for the analytics.
    const CampaignRules::StagePosition position = CampaignRules::PositionOf(
        *model, p.mainLineSelected, CampaignRules::CurrentChapter(p), CampaignRules::CurrentStage(p));
    HTTPClient::instance()->setCallbackFunc(this, &BattleResultLayer::getUpdateStageCallBack);
    ServerApi::send(
        ServerApi::updateStageProcess(position.actId, position.process, fightResult, pool.fightRecordId));
    const std::string level = CampaignRules::LevelName(p.mainLineSelected, position);
    // A victory and a defeat each report their own event; a draw reports neither.
    if (fightResult == ServerApi::FIGHT_VICTORY)
        platform::Analytics::instance().report("level_completed", level);
    if (fightResult == ServerApi::FIGHT_DEFEAT) platform::Analytics::instance().report("level_failed", level);
}

void BattleResultLayer::layerAnimation() {
    // Callers need not check for a panel: without one there is nothing to drop.
    if (!panel) return;
    const engine::Size win = engine::Director::instance().getWinSize();
    panel->setVisible(true);
    panel->runAction(engine::EaseBackInOut::create(
        engine::MoveTo::create(DROP_SECONDS, {win.width * 0.5f, win.height * 0.5f})));
}

void BattleResultLayer::getUpdateStageCallBack(const engine::PlistValue* answer) {
    // A refusal credits nothing and shows nothing; the panel still comes so that it can be closed.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) {
        layerAnimation();
        return;
    }
    // The subclass takes in the answer first, then fills the reward view, and the panel moves
    // last, so it is already complete when it becomes visible.
    onStageAnswer(*answer);
    SetViewNormalMode();
    layerAnimation();
}

void BattleResultLayer::getPVPCallBack(const engine::PlistValue* answer) {
    // The return value is not needed: after a failure message or a good answer alike, the panel
    // drops in.
    GeneralPopWindowLayer::showAnswerFailure(this, answer);
    layerAnimation();
}

void BattleResultLayer::onClickCloseCallBack(engine::Widget*, engine::TouchEventType type) {
    // Only the end of a press closes the screen; the other touch events are ignored.
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    // Back where the fight was chosen: the stage list, the arena, or the friend list for a friend
    // fight (which has no other way back).
    const int mode = BattleGlobal::instance().fightMode;
    const EnumSceneType back = campaign                             ? en_CheckpointScene
                               : mode == BattleGlobal::FIGHT_FRIEND ? en_FriendScene
                                                                    : en_CompetitiveScene;
    SceneManager::getInstance()->changeScene(back, false);
    // Clean-up comes last, after the fight mode has been read to choose the scene to go back to.
    BattleGlobal::instance().AfterEndGame();
}

// Needs initWith to have run, since it uses the loaded root, the campaign flag and the fight
// result.
void BattleResultLayer::initLoseOrDraw(const Kind& kind) {
    if (!root) return;
    auto show = [this](const char* name, bool on) {
        if (engine::Widget* w = root->findWidget(name)) w->setVisible(on);
    };
    // Every result other than a defeat gets the draw title here.
    ScreenLayout::setTextOf(root, "Label_Title",
                            fightResult == ServerApi::FIGHT_DEFEAT ? "ID_RESULT_DEFEAT" : "ID_RESULT_DRAW");
    ScreenLayout::setTextOf(root, "Label_GoldTitle", "ID_RESULT_GOLD");
    auto* plot = dynamic_cast<engine::Text*>(root->findWidget("Label_Plot"));
    if (campaign) {
        if (plot) plot->setVisible(false);
        if (auto* gold = dynamic_cast<engine::TextAtlas*>(root->findWidget("AtlasLabel_GoldNum")))
            gold->setString("0");
        return;
    }
    ScreenLayout::setTextOf(root, "Label_Plot", kind.pvpText);
    for (const char* name : {"Image_award", "Image_coin_bk", "Image_Gold", "AtlasLabel_GoldNum"})
        show(name, false);
}

void BattleResultLayer::showLoseOrDrawRewards() {
    if (auto* gold =
            dynamic_cast<engine::TextAtlas*>(root ? root->findWidget("AtlasLabel_GoldNum") : nullptr))
        gold->setString("0");
}
