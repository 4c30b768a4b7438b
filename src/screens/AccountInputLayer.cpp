/*
 * Carries an account name and password from the window's two fields to the server and, once
 * accepted, records them with the user id. takeTypedAccount must succeed before sendAccountLogin;
 * both the request and acceptAccountAnswer use the copies it took, so later edits to the fields do
 * not change what is remembered.
 */
#include "screens/AccountInputLayer.h"

#include "app/DataPool.h"
#include "definitions/DefinitionText.h"
#include "engine/RefPtr.h"
#include "engine/TextField.h"
#include "net/LoginStorage.h"
#include "net/ServerApi.h"
#include "platform/Analytics.h"
#include "screens/GeneralPopWindowLayer.h"

void AccountInputLayer::bindAccountFields(engine::Widget* root) {
    accountInput = dynamic_cast<engine::TextField*>(root->findWidget("TextField_AccountInput"));
    passwordInput = dynamic_cast<engine::TextField*>(root->findWidget("TextField_PasswordInput"));
    if (passwordInput) passwordInput->setPasswordEnabled(true);
}

bool AccountInputLayer::takeTypedAccount() {
    // A field the layout lacks counts as empty and is refused the same way.
    const std::string account = accountInput ? accountInput->getString() : std::string();
    const std::string password = passwordInput ? passwordInput->getString() : std::string();
    if (account.empty() || password.empty()) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_NAME_OR_PASS", true);
        return false;
    }
    sentAccount = account;
    sentPassword = password;
    DataPool::instance().password = password;
    return true;
}

void AccountInputLayer::sendAccountLogin() {
    ServerApi::send(ServerApi::accountLogin(sentAccount, sentPassword));
}

void AccountInputLayer::acceptAccountAnswer(const engine::PlistValue* answer) {
    // An answer that arrives while the window is closing is dropped.
    if (closing) return;
    // Keeps the window alive to the end of this method, even if close releases it.
    engine::RefPtr<AccountInputLayer> keep(this);
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    LoginStorage::rememberLogin(sentAccount, sentPassword);
    DataPool& pool = DataPool::instance();
    pool.userId = _ToInt(answer->textOf("user_id"));
    platform::Analytics::instance().onLogin(std::to_string(pool.userId));
    close();
    pool.loginStateChanged = true;
}
