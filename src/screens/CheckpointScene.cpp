/*
 * Runs the chapter map screen from browsing to the start of a battle. Entering slides the list and
 * title in and centres the map. The arrows change the chapter in the campaign progress and rebuild
 * the list from it. A fight tap stores the stage index, and then each step starts the next by
 * callback: army chooser, leaving animation, story, map zoom, server request, battle scene. The
 * steps share chosenIndex and the current chapter and stage in the progress, so those must be set
 * before the map, the texts or the request read them.
 */
#include "screens/CheckpointScene.h"

#include <cmath>
#include <string>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelEquipement.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackOut.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/CBattleDisplayLayer.h"
#include "screens/CBattleLayer.h"
#include "screens/CampaignRules.h"
#include "screens/CheckpointLineupLayer.h"
#include "screens/CheckpointList.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PlotLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/ScreenLayout.h"

namespace {

// Null until the game progress exists, so callers test the result before they use it.
MetaCampaignProgress* progress() {
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    return game ? game->GetCampaignProgress() : nullptr;
}

engine::Size win() {
    return engine::Director::instance().getWinSize();
}

}  // namespace

CheckpointScene* CheckpointScene::create() {
    return createWith(new CheckpointScene());
}

bool CheckpointScene::init() {
    if (!UILayer::init()) return false;
    // Called for its side effect alone, as the returned object is dropped; the texts and the map
    // focus below need CAMPAIGN_INFO.
    if (!ModelCampaignEnum::CAMPAIGN_INFO) Singleton<ModelCampaignEnum>::instance();
    engine::Widget* root = ScreenLayout::load(LAYOUT_FILE);
    if (root) {
        addWidget(root);
        mapPanel = root->findWidget("Panel_Map");
        titlePanel = root->findWidget("Panel_Title");
        if (engine::Widget* left = root->findWidget("Button_Left"))
            left->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickPrevious(w, t); });
        if (engine::Widget* right = root->findWidget("Button_Right"))
            right->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickNext(w, t); });
    }
    // The map tiles are drawn texel for texel, without smoothing: our canvas never smooths.
    if (mapPanel) {
        // With the anchor in the middle, this position centres the whole map;
        // focusMapOnCurrentStage later moves the anchor to a stage.
        mapPanel->setAnchorPoint({0.5f, 0.5f});
        mapPanel->setPosition(win().width / 2, win().height / 2);
    }
    // The title starts half a window height above its resting place at 0, so that
    // layerAnimation(true) has a way to slide it in.
    if (titlePanel) titlePanel->setPosition(0, win().height / 2);
    refreshChapterTexts();
    // Depth 2 keeps the bar over the list (0) and over the item copy, mask and story (1), but
    // under the army chooser (3).
    if ((topBar = PublicTopLayer::create(this))) addChild(topBar, 2);
    newList(true);
    return true;
}

// Reads the selected line and the current chapter from the progress, so it must run after a
// chapter change. With 3 of 8 stages cleared the counter reads "3/8". Without campaign data or
// progress the labels keep their old texts.
void CheckpointScene::refreshChapterTexts() {
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    MetaCampaignProgress* p = progress();
    if (!campaign || !p) return;
    const int chapter = CampaignRules::CurrentChapter(*p);
    if (auto* done = dynamic_cast<engine::TextAtlas*>(getWidgetByName("AtlasLabel_finishpro")))
        done->setString(std::to_string(CampaignRules::ClearedOf(*p, p->mainLineSelected, chapter)) + "/" +
                        std::to_string(campaign->GetSectionCount(chapter, p->mainLineSelected)));
    if (auto* name = dynamic_cast<engine::Text*>(getWidgetByName("Label_Name"))) {
        ModelCampaignChapter* c = campaign->GetChapter(chapter, p->mainLineSelected);
        name->setString(c ? KV_TextFactory::GetMsg(c->nameTextId) : std::string());
    }
    engine::Widget* root = titlePanel;
    ScreenLayout::setTextOf(root, "Label_Line",
                            p->mainLineSelected ? "ID_CAMPAIGN_MAIN_LINE" : "ID_CAMPAIGN_BRANCH_LINE");
    ScreenLayout::setTextOf(root, "Label_Cleared", "ID_CAMPAIGN_CLEARED");
}

// Replaces the list, as its items belong to one chapter. With below set, it starts a full window
// height down and waits for layerAnimation to slide it up; otherwise it stands at LIST_Y at once.
// The old pointer is cleared first, so a failed create leaves list null, which the other methods
// test for.
void CheckpointScene::newList(bool below) {
    if (list) {
        list->removeFromParent();
        list = nullptr;
    }
    list = CheckpointList::create(this);
    if (!list) return;
    list->setPosition(0, below ? -win().height : LIST_Y);
    list->setName("ListView");
    addChild(list, 0);
    list->initData(this, [this](engine::Widget* w, engine::TouchEventType t) { onClickFightCallBack(w, t); });
    // The scroll setup waits for the next frame. By then another list may have taken this one's
    // place, so the callback compares the pointer it captured with the current one and does
    // nothing if they differ.
    CheckpointList* filled = list;
    scheduleOnce(
        [this, filled](float) {
            if (filled != list) return;
            // The jump comes before the position is read, so the offset handed to ExternalSetData
            // is that of the content at its top.
            list->jumpToTop();
            list->ExternalSetData(list->getInnerContainer() ? list->getInnerContainer()->getPositionY() : 0);
        },
        0, "CheckpointScene::ResetList");
}

void CheckpointScene::onEnter() {
    UILayer::onEnter();
    layerAnimation(true);
}

// Moves the list and the title between their resting places and those outside the window. Showing
// also centres the map and brings in the top bar; hiding leaves both as they are.
void CheckpointScene::layerAnimation(bool show) {
    if (show) {
        focusMapOnCurrentStage();
        if (list)
            list->runAction(engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_SECONDS, {0, LIST_Y})));
        if (titlePanel)
            titlePanel->runAction(engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_SECONDS, {0, 0})));
        if (topBar) topBar->layerAnimation(true, true);
        return;
    }
    if (titlePanel)
        titlePanel->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_SECONDS, {0, win().height / 2})));
    if (list)
        list->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_SECONDS, {0, -win().height})));
}

// Makes the stage's point the anchor of the map and then slides that anchor to the window centre
// in one second. Because the anchor stays there, the zoom in fightAnimation grows out of the
// stage. For example, a map point at x 500 becomes 296.3 after scaling, and on a panel 1000 wide
// that gives an anchor x of 0.2963. If data or panel are missing, the map stays where it is.
void CheckpointScene::focusMapOnCurrentStage() {
    MetaCampaignProgress* p = progress();
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    if (!mapPanel || !p || !campaign) return;
    ModelCampaignSection* stage = campaign->GetSection(CampaignRules::CurrentChapter(*p),
                                                       CampaignRules::CurrentStage(*p), p->mainLineSelected);
    if (!stage) return;
    const engine::Vec2 point = stage->mapPoint * DEFINITION_SCALE;
    const engine::Size size = mapPanel->getContentSize();
    // Both sizes are divisors for the new anchor.
    if (size.width <= 0 || size.height <= 0) return;
    // A new anchor on the stage's point, the panel moved so that nothing jumps.
    const engine::Vec2 oldAnchor = mapPanel->getAnchorPoint();
    const engine::Vec2 newAnchor(point.x / size.width, point.y / size.height);
    const float sx = mapPanel->getScaleX(), sy = mapPanel->getScaleY();
    mapPanel->setAnchorPoint(newAnchor);
    // The shift makes up for the anchor change in screen units, hence the scale. On a panel 1000
    // wide at scale 1, going from anchor 0.5 to 0.3 moves the position by -200, and the picture
    // stays put.
    mapPanel->setPosition(mapPanel->getPositionX() + (newAnchor.x - oldAnchor.x) * size.width * sx,
                          mapPanel->getPositionY() + (newAnchor.y - oldAnchor.y) * size.height * sy);
    // An earlier slide may still be running after quick chapter changes; two moves at once would
    // pull the panel to and fro.
    mapPanel->stopAllActions();
    mapPanel->runAction(engine::MoveTo::create(1, {win().width / 2, win().height / 2}));
}

void CheckpointScene::onClickPrevious(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    MetaCampaignProgress* p = progress();
    if (!p) return;
    const int old = CampaignRules::CurrentChapter(*p);
    // Chapters count from 1, so the first one has no predecessor.
    if (old <= 1) return;
    CampaignRules::SetCurrentChapter(*p, old - 1);
    // The number of cleared stages serves as the stage number: with 5 cleared, stage 5 becomes
    // current. It has to be set before ResetList, which scrolls and centres by it.
    CampaignRules::SetCurrentStage(*p, CampaignRules::ClearedOf(*p, p->mainLineSelected, old - 1));
    ResetList();
}

void CheckpointScene::onClickNext(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    MetaCampaignProgress* p = progress();
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    if (!p || !campaign) return;
    const int next = CampaignRules::CurrentChapter(*p) + 1;
    // The limit depends on the selected line, since the main line and the branch line are counted
    // separately.
    if (next > campaign->GetChapterCount(p->mainLineSelected)) return;
    CampaignRules::SetCurrentChapter(*p, next);
    CampaignRules::SetCurrentStage(*p, CampaignRules::ClearedOf(*p, p->mainLineSelected, next));
    ResetList();
}

// Expects the new chapter and stage to be in the progress already, as the texts, the list and the
// map are all drawn from there.
void CheckpointScene::ResetList() {
    refreshChapterTexts();
    newList(false);
    focusMapOnCurrentStage();
}

// Reacts only when the finger lifts, and not while the army chooser or the story is up, so a
// second stage can't be chosen halfway through. plotLayer is not cleared in this class: once the
// story has come, the fight buttons stay deaf for the rest of this scene.
void CheckpointScene::onClickFightCallBack(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender || lineupLayer || plotLayer) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    MetaCampaignProgress* p = progress();
    if (!p) return;
    chosenIndex = sender->getTag();
    // The button's tag counts from 0 and stages count from 1, so tag 4 selects stage 5.
    CampaignRules::SetCurrentStage(*p, chosenIndex + 1);
    lineupLayer = CheckpointLineupLayer::create(this, [this] { armySelectedCallBack(); });
    if (lineupLayer) {
        // Clearing the pointer when the chooser closes lets the fight buttons answer again.
        lineupLayer->setOnClosed([this] { lineupLayer = nullptr; });
        addChild(lineupLayer, 3);
    }
}

void CheckpointScene::armySelectedCallBack() {
    if (!list) return;
    clickFinishAnimation(list->getItem(chosenIndex), chosenIndex);
}

// Clears the page around the chosen stage before the story. A copy of the item takes its place on
// the scene, its neighbours fly off sideways, the title leaves upwards, and clickFinishCallFunc
// follows when the slide is over. If the item, the list or the progress is missing, the story
// comes at once.
void CheckpointScene::clickFinishAnimation(engine::Widget* item, int index) {
    MetaCampaignProgress* p = progress();
    if (!item || !list || !p) {
        bringInPlot();
        return;
    }
    // A copy of the chosen item stands where the item is, above the list.
    engine::Widget* copy = list->buildItem(index);
    // This is the item's lower left corner in the window. The copy gets its anchor at the same
    // corner, so it covers the original exactly.
    const engine::Vec2 at = item->convertToWorldSpace({0, 0});
    if (copy) {
        copy->setName("Panel_Current");
        copy->setAnchorPoint({0, 0});
        copy->setPosition(at);
        addChild(copy, 1);
        currentItem = copy;
    }
    if (engine::Widget* mask = ScreenLayout::load("MaskUI.ExportJson")) {
        engine::UILayer* maskLayer = engine::UILayer::create();
        maskLayer->addWidget(mask);
        addChild(maskLayer, 1);
    }
    // The other two items of the page leave to the sides.
    const float y = at.y - list->getPositionY();
    const float m = list->getPositionY() + 10;
    const float h = item->getContentSize().height;
    int first = -1, second = -1;
    // The height above the list's bottom tells the row, within a tolerance of 24 when the list
    // stands at 14. With items 160 high, y near 0 is the bottom row, whose neighbours are the two
    // stages before; near 160 is the middle, with one on either side; near 320 is the top, with
    // the two stages after. If no row fits, both stay -1 and nothing flies off.
    if (std::fabs(y) < m) {
        first = index - 2, second = index - 1;
    } else if (std::fabs(y - h) < m) {
        first = index - 1, second = index + 1;
    } else if (std::fabs(y - 2 * h) < m) {
        first = index + 1, second = index + 2;
    }
    const float w = win().width;
    engine::Widget* a = first >= 0 ? list->getItem(first) : nullptr;
    engine::Widget* b = second >= 0 ? list->getItem(second) : nullptr;
    if (a) a->runAction(engine::EaseBackIn::create(engine::MoveBy::create(SLIDE_SECONDS, {-w, 0})));
    // Only one sequence carries this call, either that of b or the plain delay, so the next step
    // runs once.
    engine::FiniteTimeAction* then = engine::CallFunc::create([this] { clickFinishCallFunc(); });
    if (b) {
        b->runAction(engine::Sequence::create(
            {engine::EaseBackIn::create(engine::MoveBy::create(SLIDE_SECONDS, {w, 0})), then}));
    } else {
        // No neighbour to wait for: the story comes after the same time.
        runAction(engine::Sequence::create({engine::DelayTime::create(SLIDE_SECONDS), then}));
    }
    if (titlePanel)
        titlePanel->runAction(
            engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_SECONDS, {0, win().height / 2})));
    // Set before the map is focused, which reads the stage from the progress.
    CampaignRules::SetCurrentStage(*p, index + 1);
    focusMapOnCurrentStage();
}

// Drops the whole list below the window, leaving just the copy in sight. The copy then rises to
// the top edge while it shrinks to nothing, and the story follows. In a window 640 high, an item
// of 160 travels to y 480. Without a copy the story starts directly.
void CheckpointScene::clickFinishCallFunc() {
    if (list) list->setPosition(0, -win().height);
    if (!currentItem) {
        bringInPlot();
        return;
    }
    const float height = currentItem->getContentSize().height;
    currentItem->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveTo::create(SLIDE_SECONDS, {currentItem->getPositionX(), win().height - height}),
              engine::ScaleTo::create(SLIDE_SECONDS, 0)}),
         engine::CallFunc::create([this] { bringInPlot(); })}));
}

// Does nothing if a story is already there, so there is one per scene. The story gets
// fightAnimation as its handler, which carries the flow on.
void CheckpointScene::bringInPlot() {
    if (plotLayer) return;
    plotLayer = PlotLayer::create(this, chosenIndex, [this](engine::Node* plot) { fightAnimation(plot); });
    if (plotLayer) addChild(plotLayer, 1);
}

// Fades the story out and blows the map up a hundredfold within a second; the server is asked only
// after the zoom. Without a map there is nothing to wait for.
void CheckpointScene::fightAnimation(engine::Node*) {
    if (plotLayer) plotLayer->startFadeOut();
    if (!mapPanel) {
        fightLogic();
        return;
    }
    mapPanel->stopAllActions();
    mapPanel->runAction(engine::Sequence::create(
        {engine::ScaleBy::create(1, 100), engine::CallFunc::create([this] { fightLogic(); })}));
}

// Turns the chapter and stage into the act and process numbers that the server request takes, and
// reports the same position to the analytics. The answer's receiver is registered before the
// request goes out.
void CheckpointScene::fightLogic() {
    MetaCampaignProgress* p = progress();
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    if (!p || !campaign) return;
    const CampaignRules::StagePosition position = CampaignRules::PositionOf(
        *campaign, p->mainLineSelected, CampaignRules::CurrentChapter(*p), CampaignRules::CurrentStage(*p));
    platform::Analytics::instance().report("level_start",
                                           CampaignRules::LevelName(p->mainLineSelected, position));
    HTTPClient::instance()->setCallbackFunc(this, &CheckpointScene::getStageFightCallBack);
    ServerApi::send(ServerApi::requestStageFight(position.actId, position.process,
                                                 BattleGlobal::instance().campaignArmyNumber));
}

// Any failure leads back through a scene change instead of staying here, because by now the map is
// zoomed in and the list has been put away. The stage is looked up before the record id and seed
// are stored, since startBattle can't build a battle without it.
void CheckpointScene::getStageFightCallBack(const engine::PlistValue* answer) {
    auto backToList = [](int) { SceneManager::getInstance()->changeScene(en_CheckpointScene, false); };
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer, backToList)) return;
    if (!CampaignRules::CurrentSection()) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NET_ERR", true, backToList);
        return;
    }
    DataPool::instance().fightRecordId = _ToInt(answer->textOf("record_id"));
    BattleGlobal::instance().battleSeed = ServerApi::battleSeedOf(*answer);
    // The label needs a frame of its own to be drawn before startBattle does all its work in one
    // go; the short delay provides it.
    runAction(engine::Sequence::create({engine::CallFunc::create([this] { showLoadingText(); }),
                                        engine::DelayTime::create(0.01f),
                                        engine::CallFunc::create([this] { startBattle(); })}));
}

void CheckpointScene::showLoadingText() {
    engine::Label* loading =
        engine::Label::create(KV_TextFactory::GetMsg("ID_LOADING"), "微软雅黑", LOADING_FONT_SIZE);
    if (!loading) return;
    loading->setAnchorPoint({0.5f, 0.5f});
    loading->setPosition(win().width / 2, win().height / 2);
    addChild(loading, 9999);
}

// Builds the battle scene and switches to it. Everything is created and tested before the global
// battle state is written, so a failed create leaves the display layer, section, battle layer and
// mode as they were.
void CheckpointScene::startBattle() {
    ModelCampaignSection* stage = CampaignRules::CurrentSection();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!stage || !game) return;
    BattleGlobal& global = BattleGlobal::instance();
    // The display layer is not a child of any node yet, so the RefPtr keeps it alive here and
    // releases it on an early return.
    engine::RefPtr<CBattleDisplayLayer> display(CBattleDisplayLayer::create());
    CBattleLayer* screen = CBattleLayer::create();
    engine::Scene* scene = engine::Scene::create();
    if (!display || !screen || !scene) return;
    global.displayLayer = display;
    global.campaignSection = stage;
    global.battleLayer = screen;
    global.fightMode = BattleGlobal::FIGHT_CAMPAIGN;
    // The screen is in its scene before the armies deploy on its field.
    scene->addChild(screen);
    screen->PlaceDisplayLayer(display.get());
    global.InitRoundManager(game->CurrentSelectedArmy(), stage->GetMetaArmy());
    engine::Director::instance().replaceScene(scene);
}
