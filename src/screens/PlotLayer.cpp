/*
 * Plays a stage's story and hands over to the fight. Set-up places the panel out of its resting
 * place and creates the figures fully transparent; entering the scene slides the panel in and then
 * starts the light's pulse. Each figure is stored with a delay that the per-frame update counts
 * down before fading it up, while an action with the same delay moves it. A tap on the fight
 * button calls the callback given at creation, and startFadeOut turns the update from fading in to
 * fading out.
 */
#include "screens/PlotLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "definitions/ModelCampaignEnum.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseBounceOut.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "screens/CLayerLabelFade.h"
#include "screens/CampaignRules.h"
#include "screens/ScreenLayout.h"
#include "screens/UIBtnSet.h"

PlotLayer* PlotLayer::create(CheckpointScene* scene, int index, FightCallBack onFight) {
    auto* layer = new PlotLayer();
    if (!layer->initWith(scene, index, std::move(onFight))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlotLayer::initWith(CheckpointScene* owner, int index, FightCallBack fight) {
    if (!UILayer::init()) return false;
    scene = owner;
    stageIndex = index;
    onFight = std::move(fight);
    if (engine::Widget* root = ScreenLayout::load(LAYOUT_FILE)) {
        addWidget(root);
        panel = root->findWidget("Panel_Plot");
        light = root->findWidget("Image_FightPlotLight");
        fightButton = root->findWidget("Button_FightPlot");
        if (fightButton)
            fightButton->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickPlotFight(w, t); });
    }
    // The panel waits one panel height away from (0, 0), the place onEnter moves it to.
    if (panel) panel->setPosition(0, -panel->getContentSize().height);
    drawScenario();
    scheduleUpdate();
    return true;
}

void PlotLayer::onEnter() {
    UILayer::onEnter();
    if (!panel) return;
    // The lambda captures a copy of this pointer and not the layer itself. The pulse is the second
    // step of the sequence, so it begins when the slide is over.
    engine::Widget* pulse = light;
    panel->runAction(engine::Sequence::create(
        {engine::EaseBounceOut::create(engine::MoveTo::create(DROP_SECONDS, {0, 0})),
         engine::CallFunc::create([pulse] {
             if (pulse)
                 pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
                     {engine::ScaleTo::create(1, 0.7f), engine::ScaleTo::create(1, 1)})));
         })}));
}

void PlotLayer::drawScenario() {
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!campaign || !game || !panel) return;
    const MetaCampaignProgress& p = *game->GetCampaignProgress();
    // Stages count from 1 and the index from 0, so index 0 tells the story of stage 1.
    ModelCampaignSection* stage =
        campaign->GetSection(CampaignRules::CurrentChapter(p), stageIndex + 1, p.mainLineSelected);
    if (!stage) return;
    engine::Widget* people = panel->findWidget("Panel_People");
    for (int k = 0; people && k < ModelCampaignSection::STORY_IMAGE_COUNT; ++k) {
        const __StoryImgInfo__& info = stage->storyImages[k];
        // The first entry without a picture ends the list; entries behind it are not looked at.
        if (info.imgId == 0) break;
        engine::Sprite* figure =
            engine::Sprite::create("misc/campaign/" + std::to_string(info.pictureId()) + ".png");
        if (!figure) continue;
        figure->setAnchorPoint({0, 0});
        if (info.isMirrored()) {
            // Mirrored about its own middle: it keeps the place the unmirrored picture would take.
            figure->setAnchorPoint({1, 0});
            figure->setScaleX(-1);
        }
        figure->setOpacity(0);
        people->addChild(figure);
        // Positions are scaled from the definition's units to the screen's: an x of 100 becomes
        // 59.26.
        const engine::Vec2 target = info.pos * DEFINITION_SCALE;
        float delay = 0;
        if (k == 0) {
            figure->setPosition(target);
        } else {
            // The first figure stands in place at once and the others follow 0.2 s apart: figure 1
            // sets off after 0.7 s, figure 2 after 0.9 s, and each walks for 0.3 s.
            delay = 0.5f + 0.2f * static_cast<float>(k);
            figure->setPosition(target.x - WALK_IN_DISTANCE, target.y);
            figure->runAction(engine::Sequence::create(
                {engine::DelayTime::create(delay), engine::MoveTo::create(0.3f, target)}));
        }
        // The delay is kept beside the figure so that the fade starts together with the walk. The
        // pointers are plain ones, so a figure must stay in the panel as long as it is listed
        // here.
        images.emplace_back(delay, figure);
    }
    if (engine::Widget* holder = panel->findWidget("Label_Plot")) {
        // Clearing the label first removes the layout's text and any lines from an earlier call.
        holder->removeAllChildren();
        if (auto* text = dynamic_cast<engine::Text*>(holder)) text->setString("");
        const std::string story = KV_TextFactory::GetMsg(stage->storyTextId);
        if (!story.empty())
            if (CLayerLabelFade* lines = CLayerLabelFade::create(story, 21, 10, 0, 71.112f))
                holder->addChild(lines);
    }
}

void PlotLayer::update(float dt) {
    for (auto& [delay, figure] : images) {
        if (fadingOut) {
            // The sum is limited before the cast to 8 bits: 15 - 20 would otherwise wrap round to
            // 251 and flash the figure up. From full opacity it takes 13 calls to reach 0.
            figure->setOpacity(static_cast<uint8_t>(std::max(0, figure->getOpacity() - FADE_OUT_STEP)));
            // Delays stand still during the fade out, so a figure that has not appeared yet stays
            // invisible.
            continue;
        }
        delay -= dt;
        // Fading in from 0 takes 26 calls: 25 steps of 10 give 250, and the last is held at 255.
        if (delay <= 0)
            figure->setOpacity(static_cast<uint8_t>(std::min(255, figure->getOpacity() + FADE_IN_STEP)));
    }
}

void PlotLayer::onClickPlotFight(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    if (light) {
        light->stopAllActions();
        light->setVisible(false);
    }
    // The button is disabled before anything else happens to it, so a second tap does not start
    // the fight again while it slides away.
    UIBtnSetEnable(sender, false);
    sender->runAction(
        engine::MoveTo::create(0.5f, {sender->getPositionX(), -sender->getContentSize().height}));
    playSound(KV_SfxFactory::GetOKSoundId());
    // The callback comes last and receives this layer; nothing here uses the layer afterwards.
    if (onFight) onFight(this);
}
