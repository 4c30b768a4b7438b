/*
 * Fills the login form from the stored account and connects its buttons. Login registers the
 * callback and sends the typed account, and the answer goes straight to the handling inherited
 * from AccountInputLayer. Register replaces this window with the registration window.
 */
#include "screens/LoginInputLayer.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "net/HTTPClient.h"
#include "net/ListenerController.h"
#include "net/LoginStorage.h"
#include "screens/RegisterInputLayer.h"

LoginInputLayer* LoginInputLayer::create() {
    return createWith(new LoginInputLayer());
}

bool LoginInputLayer::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root = loadWindow("LoginInputUI_1.ExportJson", "Panel_LoginInput");
    if (!root) return true;  // a broken layout shows nothing and sends nothing
    bindAccountFields(root);
    const std::string account = LoginStorage::storedAccount();
    // The stored password is filled in only together with a stored account name; otherwise both
    // fields keep what the layout gives them.
    if (!account.empty()) {
        if (accountInput) accountInput->setString(account);
        if (passwordInput) passwordInput->setString(LoginStorage::storedPassword());
    }
    bindCloseButton(root);
    onTap(root->findWidget("Button_Login"), this, &LoginInputLayer::onClickLogin);
    onTap(root->findWidget("Button_Register"), this, &LoginInputLayer::onClickRegister);
    return true;
}

void LoginInputLayer::onClickRegister(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    engine::RefPtr<LoginInputLayer> keep(this);
    if (engine::Scene* running = engine::Director::instance().getRunningScene())
        if (RegisterInputLayer* window = RegisterInputLayer::create())
            running->addChild(window, ListenerController::LOGIN_WINDOW_Z_ORDER);
    close();
}

void LoginInputLayer::onClickLogin(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    HTTPClient::instance()->setCallbackFunc(this, &LoginInputLayer::loginCallBack);
    // When takeTypedAccount returns false nothing is sent and the window stays open.
    if (takeTypedAccount()) sendAccountLogin();
}

void LoginInputLayer::loginCallBack(const engine::PlistValue* answer) {
    acceptAccountAnswer(answer);
}
