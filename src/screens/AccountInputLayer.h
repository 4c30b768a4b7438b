#pragma once
// What the login and the registration windows share: the account name and the password, typed or
// pre-filled, and the end of an accepted account login. The account server creates an account
// whose name is new, so registering ends exactly as a window login does.
#include <string>

#include "engine/PlistValue.h"
#include "screens/PopUpPanelLayer.h"

namespace engine {
class TextField;
class Widget;
}  // namespace engine

class AccountInputLayer : public PopUpPanelLayer {
public:
    engine::TextField* getAccountField() const { return accountInput; }
    engine::TextField* getPasswordField() const { return passwordInput; }

protected:
    AccountInputLayer() = default;

    // The password shows masked, also when pre-filled.
    void bindAccountFields(engine::Widget* root);
    // Takes the typed name and password for the account login; false, with the reason shown over
    // the window, when either is empty.
    bool takeTypedAccount();
    void sendAccountLogin();
    // A failure is shown over the window, which stays open; success keeps the login on the device,
    // takes the identity and closes the window.
    void acceptAccountAnswer(const engine::PlistValue* answer);

    engine::TextField* accountInput = nullptr;
    engine::TextField* passwordInput = nullptr;

private:
    std::string sentAccount;
    std::string sentPassword;
};
