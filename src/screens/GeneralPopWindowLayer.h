#pragma once
// The game's message and confirmation window; every network or server error is shown in it. The
// title kind picks the title picture and what confirming does; the window kind picks the buttons.
// The receiver hears 1 when confirmed, 0 when closed or cancelled (or a friend was deleted), and -1
// when a stamina purchase is confirmed or a friend deletion failed or was cancelled.
//
// The receiver's object must outlive the window: it is the screen the window is shown on.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/PlistValue.h"
#include "screens/PopUpPanelLayer.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

class GeneralPopWindowLayer : public PopUpPanelLayer {
public:
    enum POP_TITLE_TYPE : int32_t {
        POP_TITLE_NONE = 0,
        POP_TITLE_DELETE_FRIEND = 1,
        POP_TITLE_RECHARGE = 2,
        POP_TITLE_BUY_PHYSICAL = 3,
    };
    enum POPWINDOW_TYPE : int32_t {
        POPWINDOW_NO_BUTTON = 0,
        POPWINDOW_CONFIRM = 1,
        POPWINDOW_CANCEL = 2,
        POPWINDOW_CONFIRM_CANCEL = 3,
    };
    using Receiver = std::function<void(int)>;

    // Above the screens' own layers, below the waiting mask.
    static constexpr int WINDOW_Z_ORDER = 5000;

    template <class T>
    static GeneralPopWindowLayer* create(int32_t titleKind, int32_t windowKind, T* target,
                                         void (T::*receiver)(int), int32_t value, const std::string& text,
                                         bool textIsId) {
        Receiver r;
        if (target && receiver) r = [target, receiver](int result) { (target->*receiver)(result); };
        return create(titleKind, windowKind, std::move(r), value, text, textIsId);
    }
    static GeneralPopWindowLayer* create(int32_t titleKind, int32_t windowKind, Receiver receiver,
                                         int32_t value, const std::string& text, bool textIsId);

    // The common handling of a server answer: none shows "ID_MSG_NET_ERR", an answer holding
    // "error_msg" shows the server's text as it is; both in a window without buttons added to
    // parent (or the running scene). True when the answer was such a failure.
    static bool showAnswerFailure(engine::Node* parent, const engine::PlistValue* answer,
                                  Receiver receiver = {});
    // A window of kind (0, 0) with the text, added on top of parent (or the running scene).
    static GeneralPopWindowLayer* showMessage(engine::Node* parent, const std::string& text, bool textIsId,
                                              Receiver receiver = {});

    void onClickConfirm(engine::Widget* sender, engine::TouchEventType type);
    void onClickCancel(engine::Widget* sender, engine::TouchEventType type);
    void onClickBackground(engine::Widget* sender, engine::TouchEventType type);
    void deleteFriendCallBack(const engine::PlistValue* answer);

    int32_t getTitleKind() const { return titleKind; }
    int32_t getWindowKind() const { return windowKind; }

protected:
    GeneralPopWindowLayer() = default;
    bool initWith(int32_t titleKind, int32_t windowKind, Receiver receiver, int32_t value,
                  const std::string& text, bool textIsId);

private:
    void notify(int result);

    int32_t titleKind = POP_TITLE_NONE;
    int32_t windowKind = POPWINDOW_NO_BUTTON;
    Receiver receiver;
    int32_t value = 0;
};
