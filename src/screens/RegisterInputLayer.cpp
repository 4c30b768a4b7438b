/*
 * Builds the registration window on the fields and answer handling inherited from
 * AccountInputLayer. A tap on the register button takes the typed account, sends it as an account
 * login, and the answer returns through registerCallBack to the shared handler.
 */
#include "screens/RegisterInputLayer.h"

#include "engine/TextField.h"
#include "net/HTTPClient.h"

RegisterInputLayer* RegisterInputLayer::create() {
    return createWith(new RegisterInputLayer());
}

bool RegisterInputLayer::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root = loadWindow("RegisterInputUI_1.ExportJson", "Panel_RegisterInput");
    if (!root) return true;  // a broken layout shows nothing and sends nothing
    bindAccountFields(root);
    passwordTwiceInput = dynamic_cast<engine::TextField*>(root->findWidget("TextField_PasswordTwiceInput"));
    if (passwordTwiceInput) passwordTwiceInput->setPasswordEnabled(true);
    bindCloseButton(root);
    onTap(root->findWidget("Button_Register"), this, &RegisterInputLayer::onClickRegister);
    return true;
}

void RegisterInputLayer::onClickRegister(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    if (!takeTypedAccount()) return;
    // The callback is set before the request goes out, so that the answer comes to this window.
    HTTPClient::instance()->setCallbackFunc(this, &RegisterInputLayer::registerCallBack);
    sendAccountLogin();
}

void RegisterInputLayer::registerCallBack(const engine::PlistValue* answer) {
    acceptAccountAnswer(answer);
}
