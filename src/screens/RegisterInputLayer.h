#pragma once
// The registration window: an account name and a password typed twice. The account server creates
// the account when the name is new, so registering is the same request as a window login and ends
// the same way. The second password is shown for the player's sake and not compared.
#include <string>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class TextField;
class Widget;
}  // namespace engine

class RegisterInputLayer : public engine::UILayer {
public:
    static constexpr float ANIMATION_SECONDS = 0.3f;

    static RegisterInputLayer* create();

    void onEnter() override;
    void onClickClose(engine::Widget* sender, engine::TouchEventType type);
    void onClickRegister(engine::Widget* sender, engine::TouchEventType type);
    void registerCallBack(const engine::PlistValue* answer);
    // Scales the window out, then removes it.
    void close();

    engine::TextField* getAccountField() const { return accountInput; }
    engine::TextField* getPasswordField() const { return passwordInput; }
    engine::TextField* getPasswordTwiceField() const { return passwordTwiceInput; }
    bool isClosing() const { return closing; }

protected:
    RegisterInputLayer() = default;
    bool init() override;

private:
    engine::TextField* accountInput = nullptr;
    engine::TextField* passwordInput = nullptr;
    engine::TextField* passwordTwiceInput = nullptr;
    engine::Widget* panel = nullptr;
    std::string sentAccount;
    std::string sentPassword;
    bool closing = false;
};
