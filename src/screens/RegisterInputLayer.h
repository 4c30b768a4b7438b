#pragma once
// The registration window: an account name and a password typed twice. The account server creates
// the account when the name is new, so registering is the same request as a window login and ends
// the same way. The second password is shown for the player's sake and not compared.
#include "engine/PlistValue.h"
#include "screens/AccountInputLayer.h"

namespace engine {
class TextField;
class Widget;
}  // namespace engine

class RegisterInputLayer : public AccountInputLayer {
public:
    static RegisterInputLayer* create();

    void onClickRegister(engine::Widget* sender, engine::TouchEventType type);
    void registerCallBack(const engine::PlistValue* answer);

    engine::TextField* getPasswordTwiceField() const { return passwordTwiceInput; }

protected:
    RegisterInputLayer() = default;
    bool init() override;

private:
    engine::TextField* passwordTwiceInput = nullptr;
};
