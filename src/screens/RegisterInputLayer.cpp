#include "screens/RegisterInputLayer.h"

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/DefinitionText.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackOut.h"
#include "engine/LayoutReader.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/TextField.h"
#include "net/HTTPClient.h"
#include "net/LoginStorage.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/GeneralPopWindowLayer.h"

RegisterInputLayer* RegisterInputLayer::create() {
    return createWith(new RegisterInputLayer());
}

bool RegisterInputLayer::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName("RegisterInputUI_1.ExportJson"));
    if (!root) return true;  // a broken layout shows nothing and sends nothing
    addWidget(root);
    panel = root->findWidget("Panel_RegisterInput");
    if (panel) panel->setScale(0);
    accountInput = dynamic_cast<engine::TextField*>(root->findWidget("TextField_AccountInput"));
    passwordInput = dynamic_cast<engine::TextField*>(root->findWidget("TextField_PasswordInput"));
    passwordTwiceInput = dynamic_cast<engine::TextField*>(root->findWidget("TextField_PasswordTwiceInput"));
    if (passwordInput) passwordInput->setPasswordEnabled(true);
    if (passwordTwiceInput) passwordTwiceInput->setPasswordEnabled(true);
    if (auto* closeButton = dynamic_cast<engine::Button*>(root->findWidget("Button_Close"))) {
        closeButton->setPressedActionEnabled(true);
        closeButton->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickClose(w, t); });
    }
    if (engine::Widget* reg = root->findWidget("Button_Register"))
        reg->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickRegister(w, t); });
    return true;
}

void RegisterInputLayer::onEnter() {
    UILayer::onEnter();
    if (panel && !closing)
        panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(ANIMATION_SECONDS, 1)));
}

void RegisterInputLayer::close() {
    if (closing) return;
    closing = true;
    HTTPClient::instance()->cancelCallbacks(this);
    if (!panel || !isRunning()) {
        removeFromParent(true);
        return;
    }
    panel->stopAllActions();
    panel->runAction(
        engine::Sequence::create({engine::EaseBackIn::create(engine::ScaleTo::create(ANIMATION_SECONDS, 0)),
                                  engine::CallFunc::create([this] { removeFromParent(true); })}));
}

void RegisterInputLayer::onClickClose(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    close();
}

void RegisterInputLayer::onClickRegister(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    const std::string account = accountInput ? accountInput->getString() : std::string();
    const std::string password = passwordInput ? passwordInput->getString() : std::string();
    if (account.empty() || password.empty()) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_NAME_OR_PASS", true);
        return;
    }
    sentAccount = account;
    sentPassword = password;
    DataPool::instance().password = password;
    HTTPClient::instance()->setCallbackFunc(this, &RegisterInputLayer::registerCallBack);
    ServerApi::send(ServerApi::accountLogin(account, password));
}

void RegisterInputLayer::registerCallBack(const engine::PlistValue* answer) {
    if (closing) return;
    engine::RefPtr<RegisterInputLayer> keep(this);
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    LoginStorage::rememberLogin(sentAccount, sentPassword);
    DataPool& pool = DataPool::instance();
    pool.userId = _ToInt(answer->textOf("user_id"));
    platform::Analytics::instance().onLogin(std::to_string(pool.userId));
    close();
    pool.loginStateChanged = true;
}
