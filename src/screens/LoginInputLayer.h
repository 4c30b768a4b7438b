#pragma once
// The account login window: an account name and a password, pre-filled with the last successful
// login on this device. A successful login keeps the identity and closes the window; the game
// login waits for the start button. A failure is shown on the window, which stays open.
#include "engine/PlistValue.h"
#include "screens/AccountInputLayer.h"

namespace engine {
class Widget;
}  // namespace engine

class LoginInputLayer : public AccountInputLayer {
public:
    static LoginInputLayer* create();

    void onClickLogin(engine::Widget* sender, engine::TouchEventType type);
    void onClickRegister(engine::Widget* sender, engine::TouchEventType type);
    void loginCallBack(const engine::PlistValue* answer);

protected:
    LoginInputLayer() = default;
    bool init() override;
};
