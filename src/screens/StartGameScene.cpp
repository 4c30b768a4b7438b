/*
 * Builds the start screen from an exported layout, fills its lower panel with a row of walking
 * figures and swaps the login and start controls when the login state flips. The device login's
 * answer does not touch the widgets itself: it raises loginStateChanged in the data pool, and a
 * later update() consumes the flag and changes loggedIn and the buttons together. A tap on the
 * start button goes straight on when a user id is known and otherwise asks the server for one by
 * device id first; both ways end in ListenerController's loginSuccess().
 */
#include "screens/StartGameScene.h"

#include <cmath>
#include <cstdlib>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/DefinitionText.h"
#include "engine/Armature.h"
#include "engine/BatchNode.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/LayoutReader.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "net/HTTPClient.h"
#include "net/ListenerController.h"
#include "net/LoginStorage.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "platform/CZPSDK_Alllistener.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/UIBtnSet.h"

StartGameScene* StartGameScene::create() {
    return createWith(new StartGameScene());
}

// Kinds 3 and 4 are drawn smaller than the rest; a number outside 0..4 falls through to 0.6 as
// well.
float StartGameScene::figureBaseScale(int kind) {
    if (kind == 3) return 0.5f;
    if (kind == 4) return 0.55f;
    return 0.6f;
}

bool StartGameScene::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName("StartGameUI_1.ExportJson"));
    if (root) {
        addWidget(root);
        loginButton = dynamic_cast<engine::Button*>(root->findWidget("Button_Login"));
        startButton = root->findWidget("Button_Start");
        lightImage = root->findWidget("Image_Light");
        if (loginButton)
            loginButton->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickLogin(w, t); });
        if (startButton)
            startButton->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickStartGame(w, t); });
        // The start button and the glow stay hidden until showLoggedIn() reveals them.
        UIBtnSetVisible(startButton, false);
        if (lightImage) {
            lightImage->setVisible(false);
            engine::ScaleBy* pulse = engine::ScaleBy::create(GLOW_PULSE_SECONDS, GLOW_PULSE_SCALE);
            // ScaleBy is relative, so the reverse is needed to come back to the starting size;
            // without it the glow would shrink by another tenth at each repeat. One full pulse
            // takes two seconds.
            lightImage->runAction(
                engine::RepeatForever::create(engine::Sequence::create({pulse, pulse->reverse()})));
        }
    }
    changeBackgroundMusic(MUSIC_ID);
    scheduleUpdate();
    if (root) fillPeople(root->findWidget("Panel_People"));
    return true;
}

// Places figures from the left edge until x passes the window's width. The step at the end of the
// loop is at least 8 * 0.5926, about 4.7, and at most about 47.4, so the loop ends even if no
// armature can be created, and neighbours may overlap.
void StartGameScene::fillPeople(engine::Widget* panel) {
    if (!panel) return;
    people = engine::BatchNode::create();
    if (!people) return;
    panel->addChild(people);
    const float y = FIGURE_HEIGHT_SHARE * panel->getContentSize().height;
    const float width = engine::Director::instance().getWinSize().width;
    float x = 0;
    while (x < width) {
        const int kind = static_cast<int>(lrand48() % FIGURE_KINDS);
        const float base = figureBaseScale(kind);
        const float r1 = static_cast<float>(lrand48() % 12);
        const float r2 = static_cast<float>(lrand48() % 12);
        // The random part adds 0 to 0.11 to the base before the definition scale: kind 0 with r1 =
        // 5 gives (0.6 + 0.05) * 0.5926, about 0.385. Width and height draw separate numbers, so
        // figures of one kind differ in build.
        float scaleX = (base + r1 / 100) * DEFINITION_SCALE;
        const float scaleY = (base + r2 / 100) * DEFINITION_SCALE;
        // Mirrored by a negative scale. walk() and afterWalk() take the absolute width, so the
        // sign does not turn the walking direction.
        if (kind >= 1) scaleX = -scaleX;
        if (engine::Armature* figure = engine::Armature::create("sketch" + std::to_string(kind + 1))) {
            figure->setScaleX(scaleX);
            figure->setScaleY(scaleY);
            figure->getAnimation()->play("WALK", -1, 1);
            // Taller figures step a little faster: scaleY runs from about 0.296 to 0.421, which
            // gives a speed of about 0.85 to 0.91.
            figure->getAnimation()->setSpeedScale((scaleY - 0.6f) * 0.5f + 1);
            figure->setPosition(x, y);
            people->addChild(figure);
            walk(figure);
        }
        x += static_cast<float>(lrand48() % 10 + 1) * 8 * DEFINITION_SCALE;
    }
}

// Moves the figure right by its own width in WALK_SECONDS, then hands over to afterWalk(), which
// starts the next stride. Wider figures therefore cover more ground in the same time, and the
// chain of single strides leaves a point between them where the figure can be moved back to the
// left.
void StartGameScene::walk(engine::Node* figure) {
    const float width = std::fabs(figure->boundingBox().size.width);
    figure->runAction(
        engine::Sequence::create({engine::MoveBy::create(WALK_SECONDS, engine::Vec2(width, 0)),
                                  engine::CallFunc::create([this, figure] { afterWalk(figure); })}));
}

void StartGameScene::afterWalk(engine::Node* figure) {
    const float width = std::fabs(figure->boundingBox().size.width);
    // Off the right edge: back in from just beyond the left one.
    if (figure->getPositionX() - width > engine::Director::instance().getWinSize().width)
        figure->setPositionX(-width);
    walk(figure);
}

// Sets the pool's flag and the widgets together, because onClickLogin() reads the flag to decide
// what the button does: with the log-off picture on show, a tap must log out.
void StartGameScene::showLoggedIn() {
    DataPool::instance().loggedIn = true;
    if (loginButton)
        loginButton->loadTextures("StartGameUI/btn_logoff.png", "StartGameUI/btn_logoff_selected.png",
                                  loginButton->getDisabledTexture());
    UIBtnSetVisible(startButton, true);
    if (lightImage) lightImage->setVisible(true);
}

void StartGameScene::showLoggedOut() {
    DataPool::instance().loggedIn = false;
    if (loginButton)
        loginButton->loadTextures("StartGameUI/btn_login.png", "StartGameUI/btn_login_selected.png",
                                  loginButton->getDisabledTexture());
    UIBtnSetVisible(startButton, false);
    if (lightImage) lightImage->setVisible(false);
}

void StartGameScene::update(float) {
    DataPool& pool = DataPool::instance();
    if (!pool.loginStateChanged) return;
    // Cleared before the flip, so one raising is not handled again on the next frame. The flag
    // carries no count: two raisings between two frames make a single flip.
    pool.loginStateChanged = false;
    // Each raising flips the shown state once, whatever the new login state is.
    if (pool.loggedIn) {
        showLoggedOut();
    } else {
        showLoggedIn();
    }
}

void StartGameScene::onClickLogin(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    if (DataPool::instance().loggedIn) {
        Singleton<CZPSDK_Alllistener>::instance().logout();
    } else {
        ListenerController::getInstance()->myLogin();
    }
}

void StartGameScene::onClickStartGame(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    DataPool& pool = DataPool::instance();
    // An id of -1 means that no account is known yet; any other value skips the device login.
    if (pool.userId != -1) {
        ListenerController::getInstance()->loginSuccess();
        return;
    }
    const std::string deviceId = LoginStorage::deviceIdForLogin();
    if (deviceId.empty()) {
        // All devices without an id would share the one account of the empty name.
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NET_ERR", true);
        return;
    }
    // Drops a password left from an earlier login, so that the pool holds none until the answer
    // brings the new one.
    pool.password.clear();
    HTTPClient::instance()->setCallbackFunc(this, &StartGameScene::devIdCallBack);
    ServerApi::send(ServerApi::accountLogin(deviceId, ""));
}

void StartGameScene::devIdCallBack(const engine::PlistValue* answer) {
    // On a failed answer the pool keeps its user id of -1, so another tap on the start button
    // sends the device login again.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    DataPool& pool = DataPool::instance();
    pool.userId = _ToInt(answer->textOf("user_id"));
    // The server's one-time password for the game login that follows (empty from older servers).
    pool.password = answer->textOf("pass_word");
    // Only raises the flag; the buttons change when update() next runs.
    pool.loginStateChanged = true;
    platform::Analytics::instance().onLogin(std::to_string(pool.userId));
    ListenerController::getInstance()->loginSuccess();
}
