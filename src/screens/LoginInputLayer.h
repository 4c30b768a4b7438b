#pragma once
// The account login window: an account name and a password, pre-filled with the last successful
// login on this device. A successful login keeps the identity and closes the window; the game
// login waits for the start button. A failure is shown on the window, which stays open.
#include <string>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class TextField;
class Widget;
}  // namespace engine

class LoginInputLayer : public engine::UILayer {
public:
    static constexpr float ANIMATION_SECONDS = 0.3f;

    static LoginInputLayer* create();

    void onEnter() override;
    void onClickClose(engine::Widget* sender, engine::TouchEventType type);
    void onClickLogin(engine::Widget* sender, engine::TouchEventType type);
    void onClickRegister(engine::Widget* sender, engine::TouchEventType type);
    void loginCallBack(const engine::PlistValue* answer);
    // Scales the window out, then removes it.
    void close();

    engine::TextField* getAccountField() const { return accountInput; }
    engine::TextField* getPasswordField() const { return passwordInput; }
    bool isClosing() const { return closing; }

protected:
    LoginInputLayer() = default;
    bool init() override;

private:
    engine::TextField* accountInput = nullptr;
    engine::TextField* passwordInput = nullptr;
    engine::Widget* panel = nullptr;
    std::string sentAccount;
    std::string sentPassword;
    bool closing = false;
};
