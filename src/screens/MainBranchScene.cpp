/*
 * Lets the player pick a campaign line once the server's progress is known. Set-up leaves both
 * panels hidden at the window's sides, and entering the scene sends the request. The answer is
 * decoded into the shared progress record, and only then are the panels filled from that record
 * and set moving. A tap writes the chosen line into the same record, which is how the choice
 * outlives this scene. Each panel pointer may be null if the layout lacks it, so every use checks
 * first.
 */
#include "screens/MainBranchScene.h"

#include <string>
#include <utility>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/ModelCampaignEnum.h"
#include "engine/Director.h"
#include "engine/EaseBackInOut.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/CampaignRules.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/ScreenLayout.h"

MainBranchScene* MainBranchScene::create() {
    return createWith(new MainBranchScene());
}

bool MainBranchScene::init() {
    if (!UILayer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    if (engine::Widget* root = ScreenLayout::load(LAYOUT_FILE)) {
        addWidget(root);
        leftPanel = root->findWidget("Panel_Left");
        rightPanel = root->findWidget("Panel_Right");
        // The line names are texts of the chosen language, not part of the pictures.
        const std::pair<const char*, const char*> texts[] = {
            {"Label_MainTitle", "ID_CAMPAIGN_MAIN_LINE"},    {"Label_MainInfo", "ID_CAMPAIGN_MAIN_INFO"},
            {"Label_MainCleared", "ID_CAMPAIGN_CLEARED"},    {"Label_BranchTitle", "ID_CAMPAIGN_BRANCH_LINE"},
            {"Label_BranchInfo", "ID_CAMPAIGN_BRANCH_INFO"}, {"Label_BranchCleared", "ID_CAMPAIGN_CLEARED"}};
        for (const auto& [widget, id] : texts) ScreenLayout::setTextOf(root, widget, id);
    }
    if ((topBar = PublicTopLayer::create(this))) addChild(topBar, 2);
    // Off to both sides, and hidden, until the server's progress is in.
    for (engine::Widget* panel : {leftPanel, rightPanel})
        if (panel) panel->setVisible(false);
    // The panels start on the window's left and right edges at half height, so the later move to
    // the centre changes only x.
    if (leftPanel) leftPanel->setPosition(0, win.height / 2);
    if (rightPanel) rightPanel->setPosition(win.width, win.height / 2);
    return true;
}

void MainBranchScene::onEnter() {
    UILayer::onEnter();
    // The callback is registered before the request is sent, so the answer already has its
    // receiver.
    HTTPClient::instance()->setCallbackFunc(this, &MainBranchScene::getStageInfoCallBack);
    ServerApi::send(ServerApi::getStageProcess());
}

void MainBranchScene::getStageInfoCallBack(const engine::PlistValue* answer) {
    // This check has to stay first: the code below dereferences the answer, and a missing answer
    // is one of the failures handled here.
    if (GeneralPopWindowLayer::showAnswerFailure(
            this, answer, [](int) { SceneManager::getInstance()->changeScene(en_MainMenuScene, false); }))
        return;
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (campaign && game) {
        // Decoding comes before the animation because fillPanel counts the cleared stages from
        // this record. Without a campaign or a progress record the panels still appear, with the
        // layout's own text for the count.
        game->GetCampaignProgress()->Decode(CampaignRules::ProgressTextFromAnswer(*campaign, *answer));
    }
    layerAnimation(true);
}

void MainBranchScene::fillPanel(engine::Widget* panel, int tag, bool isMain) {
    if (!panel) return;
    if (engine::Widget* in = panel->findWidget("Button_In")) {
        // Both buttons share one handler, and the tag is what tells it which line was tapped.
        in->setTag(tag);
        in->addTouchEventListener([this](engine::Widget* w, engine::TouchEventType t) { inBtnClick(w, t); });
    }
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (auto* value = dynamic_cast<engine::TextAtlas*>(panel->findWidget("AtlasLabel_provalue"));
        value && campaign && game) {
        const auto [cleared, total] =
            CampaignRules::LineTotals(*campaign, *game->GetCampaignProgress(), isMain);
        // With 12 of 40 stages cleared the label reads "12/40".
        value->setString(std::to_string(cleared) + "/" + std::to_string(total));
    }
    if (engine::Widget* light = panel->findWidget("Image_light")) {
        // One round takes two seconds: one to reach full size, one to shrink to 95 percent.
        light->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(1, 1), engine::ScaleTo::create(1, 0.95f)})));
    }
}

void MainBranchScene::layerAnimation(bool show) {
    // There is no way out animation; a call with false changes nothing.
    if (!show) return;
    fillPanel(leftPanel, TAG_MAIN, true);
    fillPanel(rightPanel, TAG_BRANCH, false);
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    for (engine::Widget* panel : {leftPanel, rightPanel}) {
        if (!panel) continue;
        panel->setVisible(true);
        panel->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(SLIDE_SECONDS, centre)));
    }
    if (topBar) topBar->layerAnimation(true, true);
}

// The line is chosen by comparing the tag with TAG_MAIN: 11 selects the main line, any other tag,
// such as 22, the branch. It is stored before the scene changes, so the next scene can read it.
void MainBranchScene::inBtnClick(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    if (KV_GameProgress* game = DataPool::instance().gameProgress.get())
        game->GetCampaignProgress()->mainLineSelected = sender->getTag() == TAG_MAIN;
    SceneManager::getInstance()->changeScene(en_CheckpointScene, false);
}
