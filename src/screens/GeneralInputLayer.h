#pragma once
// The one-line text input window and its three uses: choosing the nick name (which cannot be
// cancelled), redeeming a gift code and inviting a friend by name. Confirming sends the typed text;
// a failure is shown on top of the window, which stays open.
//
// The creator's object must outlive the window: it is the screen the window is shown on.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/PlistValue.h"
#include "screens/PopUpPanelLayer.h"

namespace engine {
class Label;
class TextField;
class Widget;
}  // namespace engine

class GeneralInputLayer : public PopUpPanelLayer {
public:
    enum enumInputType : int32_t {
        INPUT_NICK_NAME = 0,
        INPUT_EXCHANGE_CODE = 1,
        INPUT_ADD_FRIEND = 2,
    };

    static constexpr int WINDOW_Z_ORDER = 5000;
    static constexpr int EXCHANGE_TEXT_Z_ORDER = 1000;
    static constexpr float EXCHANGE_TEXT_SIZE = 29;
    static constexpr float EXCHANGE_TEXT_SECONDS = 1;
    static constexpr float EXCHANGE_FADE_SECONDS = 0.3f;

    template <class T>
    static GeneralInputLayer* create(int32_t kind, T* target, void (T::*onNameChanged)()) {
        std::function<void()> f;
        if (target && onNameChanged) f = [target, onNameChanged] { (target->*onNameChanged)(); };
        return create(kind, std::move(f));
    }
    static GeneralInputLayer* create(int32_t kind, std::function<void()> onNameChanged = {});

    void onClickSure(engine::Widget* sender, engine::TouchEventType type);
    void onClickCancel(engine::Widget* sender, engine::TouchEventType type);
    void inputCallBack(const engine::PlistValue* answer);

    int32_t getInputKind() const { return inputKind; }
    engine::TextField* getTextField() const { return textField; }
    // The "gift received" text while it is shown.
    engine::Label* getExchangeLabel() const { return exchangeLabel; }

protected:
    GeneralInputLayer() = default;
    bool initWith(int32_t kind, std::function<void()> onNameChanged);

private:
    void showExchangeText();

    std::function<void()> onNameChanged;
    int32_t inputKind = INPUT_NICK_NAME;
    engine::TextField* textField = nullptr;
    engine::Label* exchangeLabel = nullptr;
    std::string sentText;
};
