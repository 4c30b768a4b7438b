/*
 * Shows the loading screen and drives the loading as a small state machine around
 * static_nLoadStep. update starts the step the counter names and sets it to 0, which means
 * waiting. The step's layer reports through SetLoadingPercent and, when finished, calls
 * LoadingNext, so the following step begins in a later update of this scene. The last step has no
 * layer: it runs from update itself and then schedules the change to the start screen.
 */
#include "screens/LoadingScene.h"

#include <cstdio>

#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "figures/GameLoading.h"
#include "screens/LoadingBones.h"
#include "screens/LoadingImages.h"

// Starts at 1 so that the first update begins with the skeletons.
int LoadingScene::static_nLoadStep = 1;

namespace {

constexpr const char* kFont = "微软雅黑";

// Gives null when the frame isn't found; addIfMade then skips it, so a missing picture leaves a
// gap instead of stopping the screen.
engine::Sprite* framed(const char* frame, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setPosition(at);
    return sprite;
}

void addIfMade(engine::Node* parent, engine::Node* child, int z = 0) {
    if (parent && child) parent->addChild(child, z);
}

}  // namespace

LoadingScene* LoadingScene::create() {
    return createWith(new LoadingScene());
}

// Tested from the highest threshold down, so the first match wins: 50 to 90 give LOADING_2, 91 to
// 98 LOADING_3.
const char* LoadingScene::statusTextId(int p) {
    if (p >= 99) return "LOADING_4";
    if (p >= 91) return "LOADING_3";
    if (p >= 50) return "LOADING_2";
    if (p >= 21) return "LOADING_1";
    if (p >= 1) return "LOADING_0";
    return "";
}

bool LoadingScene::init() {
    if (!UILayer::init()) return false;
    playBackgroundMusic(MUSIC_ID);
    // Has to come before the loading screen's own sheet is added, or that picture would be thrown
    // out as well.
    engine::TextureCache::instance().removeAllTextures();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(SHEET_FILE, SHEET_PICTURE);

    const engine::Size win = engine::Director::instance().getWinSize();
    const float w = win.width, h = win.height;
    // The background, fire and logo share this node so that they shrink together from 1.1 to 1
    // about the window's centre. The bar and the labels are added to the scene itself and keep
    // their size.
    engine::Node* group = engine::Node::create();
    group->setContentSize(win);
    group->setAnchorPoint({0.5f, 0.5f});
    group->setPosition(w / 2, h / 2);
    addChild(group);
    addIfMade(group, framed("loading_bg.png", {w / 2, h / 2}));
    // Added before the logo at the same z order, so the flames are drawn behind it.
    if (engine::ParticleSystem* fire = engine::ParticleSystem::create(FIRE_FILE)) {
        fire->setPosition(w / 2, LOGO_HEIGHT_SHARE * h);
        group->addChild(fire);
    }
    addIfMade(group, framed("loading_logo.png", {w / 2, LOGO_HEIGHT_SHARE * h}));
    group->setScale(GROUP_START_SCALE);
    group->runAction(engine::ScaleTo::create(GROUP_SCALE_SECONDS, 1));

    const engine::Vec2 bar(w / 2, BAR_HEIGHT_SHARE * h);
    // Background, bar and border are added in drawing order, the border last so that it covers the
    // bar's edges.
    addIfMade(this, framed("loading_progress_bg.png", bar));
    progressBar = engine::LoadingBar::create("loading_progress_up.png", 0);
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().spriteFrameByName("loading_progress_up.png"))
        progressBar->setContentSize(frame->getOriginalSize());
    progressBar->setPosition(bar);
    addChild(progressBar);
    addIfMade(this, framed("loading_progress_border.png", bar));

    percentLabel = engine::Label::create("0%", kFont, 24, {}, engine::TextHAlignment::Center);
    percentLabel->setAnchorPoint({0.5f, 0.5f});
    percentLabel->setPosition(w / 2, h / 2);
    // Hidden, though SetLoadingPercent still keeps its text up to date.
    percentLabel->setVisible(false);
    addChild(percentLabel);

    statusLabel = engine::Label::create(KV_TextFactory::GetMsg("LOADING_0"), kFont, 18, {},
                                        engine::TextHAlignment::Center);
    statusLabel->setAnchorPoint({0.5f, 0.5f});
    statusLabel->setPosition(bar.x, bar.y + LABEL_OFFSET);
    addChild(statusLabel);

    tipLabel = engine::Label::create("", kFont, 18, {}, engine::TextHAlignment::Center);
    tipLabel->setAnchorPoint({0.5f, 0.5f});
    tipLabel->setPosition(bar.x, bar.y - LABEL_OFFSET);
    tipLabel->setOpacity(0);
    addChild(tipLabel);
    // The text is swapped first in each round, while the label is invisible: its opacity starts at
    // 0 and each round ends faded out. A round takes 0.5 + 3 + 0.5 = 4 seconds.
    tipLabel->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] { __callbackChangeTips(); }),
        engine::FadeIn::create(TIP_FADE_SECONDS),
        engine::DelayTime::create(TIP_SHOWN_SECONDS),
        engine::FadeOut::create(TIP_FADE_SECONDS),
    })));
    scheduleUpdate();
    return true;
}

void LoadingScene::__callbackChangeTips() {
    if (tipLabel) tipLabel->setString(KV_TextFactory::GetRandomLoadingTips());
}

void LoadingScene::SetLoadingLabel(const std::string& text) {
    if (statusLabel) statusLabel->setString(text);
}

void LoadingScene::SetLoadingPercent(int p) {
    // Large enough for any int: at most 11 characters, the percent sign and the end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", p);
    if (percentLabel) percentLabel->setString(text);
    if (progressBar) progressBar->setPercent(p);
    const char* id = statusTextId(p);
    // An empty id, for 0 % and below, leaves the current status line standing.
    if (*id) SetLoadingLabel(KV_TextFactory::GetMsg(id));
}

// step is the one just finished: LoadingNext(1) sets the counter to 2, which starts the pictures.
// Being static, it needs no pointer to the scene.
void LoadingScene::LoadingNext(int step) {
    static_nLoadStep = step + 1;
}

void LoadingScene::update(float) {
    switch (static_nLoadStep) {
        case 1:
            // Cleared before the step starts, here and in the cases below, so that the next frame
            // doesn't start it again and a LoadingNext made during the start isn't overwritten.
            static_nLoadStep = 0;
            addIfMade(this, LoadingBones::create(this));
            break;
        case 2:
            static_nLoadStep = 0;
            addIfMade(this, LoadingImages::create(this));
            break;
        case 3: {
            static_nLoadStep = 0;
            // A definition file that cannot be read leaves the registries empty, as the game runs
            // without them; GameLoading keeps the reason for whoever started the game.
            GameLoading::finishLoading();
            // The change is left to a delayed action instead of being made inside update. The
            // counter stays 0 meanwhile, so the frames in between start nothing.
            runAction(
                engine::Sequence::create({engine::DelayTime::create(CHANGE_SCENE_DELAY),
                                          engine::CallFunc::create([this] { __callbackChangeScene(); })}));
            break;
        }
        default:
            break;
    }
}

void LoadingScene::__callbackChangeScene() {
    SceneManager::getInstance()->changeScene(en_StartGameScene, true, START_SCREEN_FADE_SECONDS,
                                             SceneManager::en_FadeBlack);
}
