/*
 * Builds a message or confirmation dialog from two independent kinds and reports the user's choice
 * to a receiver as a number. The static helpers turn a text or a failed server answer into a
 * window without buttons. Taps arrive at the three click handlers, which go through acceptsTap and
 * then notify; confirming a friend deletion is the exception, as it sends a request first and
 * reports only when deleteFriendCallBack gets the answer. Handlers that call the receiver hold a
 * reference to the window while they do so.
 */
#include "screens/GeneralPopWindowLayer.h"

#include "app/KV_TextFactory.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/UIBtnSet.h"

GeneralPopWindowLayer* GeneralPopWindowLayer::create(int32_t titleKind, int32_t windowKind, Receiver receiver,
                                                     int32_t value, const std::string& text, bool textIsId) {
    auto* layer = new GeneralPopWindowLayer();
    if (!layer->initWith(titleKind, windowKind, std::move(receiver), value, text, textIsId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// With neither a parent nor a running scene there is nowhere to show the window: the result is
// null and the receiver is never called.
GeneralPopWindowLayer* GeneralPopWindowLayer::showMessage(engine::Node* parent, const std::string& text,
                                                          bool textIsId, Receiver receiver) {
    if (!parent) parent = engine::Director::instance().getRunningScene();
    if (!parent) return nullptr;
    GeneralPopWindowLayer* window =
        create(POP_TITLE_NONE, POPWINDOW_NO_BUTTON, std::move(receiver), 0, text, textIsId);
    if (window) parent->addChild(window, WINDOW_Z_ORDER);
    return window;
}

// The result depends on the answer alone, not on whether a window could be shown. False therefore
// also promises that answer is not null, which callers rely on when they read from it.
bool GeneralPopWindowLayer::showAnswerFailure(engine::Node* parent, const engine::PlistValue* answer,
                                              Receiver receiver) {
    if (!answer) {
        showMessage(parent, "ID_MSG_NET_ERR", true, std::move(receiver));
        return true;
    }
    if (answer->contains("error_msg")) {
        showMessage(parent, answer->textOf("error_msg"), false, std::move(receiver));
        return true;
    }
    return false;
}

bool GeneralPopWindowLayer::initWith(int32_t title, int32_t window, Receiver r, int32_t v,
                                     const std::string& text, bool textIsId) {
    if (!UILayer::init()) return false;
    titleKind = title;
    windowKind = window;
    receiver = std::move(r);
    value = v;
    engine::Widget* root = loadWindow("GeneralPopWindowUI_1.ExportJson", "Panel_PopWindow");
    if (!root) return true;  // a broken layout shows nothing; close() still removes the layer

    engine::Widget* titleImage = root->findWidget("Image_Title");
    // Only these two kinds have a title picture; the others, friend deletion included, hide the
    // title image.
    if (titleKind == POP_TITLE_RECHARGE || titleKind == POP_TITLE_BUY_PHYSICAL) {
        if (auto* image = dynamic_cast<engine::ImageView*>(titleImage))
            image->loadTexture(titleKind == POP_TITLE_RECHARGE ? "GeneralPopWindowUI/title_recharge.png"
                                                               : "GeneralPopWindowUI/title_buyphysic.png");
    } else {
        if (titleImage) titleImage->setVisible(false);
        if (engine::Widget* bg = root->findWidget("Image_Bg")) bg->setTouchEnabled(false);
    }
    // A text id is looked up in the game's messages, while a server text is shown word for word.
    if (auto* info = dynamic_cast<engine::Text*>(root->findWidget("Label_Info")))
        info->setString(textIsId ? KV_TextFactory::GetMsg(text) : text);

    engine::Widget* confirm = root->findWidget("Button_Confirm");
    engine::Widget* cancel = root->findWidget("Button_Cancel");
    switch (windowKind) {
        case POPWINDOW_NO_BUTTON:
            UIBtnSetVisible(confirm, false);
            UIBtnSetVisible(cancel, false);
            // Without buttons the whole root takes the tap, so the message can be dismissed by
            // touching it.
            root->setTouchEnabled(true);
            onTap(root, this, &GeneralPopWindowLayer::onClickBackground);
            break;
        case POPWINDOW_CONFIRM:
            if (confirm) confirm->setPositionX(0);
            UIBtnSetVisible(cancel, false);
            break;
        case POPWINDOW_CANCEL:
            // A lone cancel button takes over the confirm button's height as well as x 0, whereas
            // a lone confirm button only needs its x changed.
            if (cancel && confirm) cancel->setPosition(0, confirm->getPositionY());
            UIBtnSetVisible(confirm, false);
            break;
        // POPWINDOW_CONFIRM_CANCEL and unknown kinds keep both buttons where the layout put them.
        default:
            break;
    }
    onTap(confirm, this, &GeneralPopWindowLayer::onClickConfirm);
    onTap(cancel, this, &GeneralPopWindowLayer::onClickCancel);
    return true;
}

void GeneralPopWindowLayer::notify(int result) {
    if (!receiver) return;
    Receiver call = receiver;  // the receiver may drop this window
    call(result);
}

// Here the window starts closing before the receiver hears the 0, so the receiver finds
// isClosing() true. The button handlers that call close() do it the other way round. The reference
// is needed because close() removes the layer immediately when there is no panel or the window is
// not running.
void GeneralPopWindowLayer::onClickBackground(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    engine::RefPtr<GeneralPopWindowLayer> keep(this);
    close();
    notify(0);
}

void GeneralPopWindowLayer::onClickCancel(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    engine::RefPtr<GeneralPopWindowLayer> keep(this);
    // In the deletion window cancelling means nothing was deleted.
    notify(titleKind == POP_TITLE_DELETE_FRIEND ? -1 : 0);
    close();
}

void GeneralPopWindowLayer::onClickConfirm(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    engine::RefPtr<GeneralPopWindowLayer> keep(this);
    switch (titleKind) {
        case POP_TITLE_DELETE_FRIEND:
            HTTPClient::instance()->setCallbackFunc(this, &GeneralPopWindowLayer::deleteFriendCallBack);
            // The value given at creation is the friend to delete. The window stays open, and the
            // receiver hears nothing, until the answer arrives.
            ServerApi::send(ServerApi::deleteFriend(value));
            break;
        case POP_TITLE_BUY_PHYSICAL:
            // This window goes without the shrinking animation. Marking it as closing first makes
            // a close() called by the receiver do nothing, so the removal below remains the only
            // one.
            closing = true;
            notify(-1);
            removeFromParent(true);
            break;
        default:
            notify(1);
            close();
            break;
    }
}

void GeneralPopWindowLayer::deleteFriendCallBack(const engine::PlistValue* answer) {
    engine::RefPtr<GeneralPopWindowLayer> keep(this);
    if (!answer || answer->contains("error_msg")) {
        // The receiver is told first and may take this window off its parent. The parent is read
        // only afterwards, so in that case it is null and no error window is added.
        notify(-1);
        // The error goes on top; the confirmation window stays open under it.
        engine::Node* parent = getParent();
        // The error window gets an empty receiver, because the failure has already been reported
        // and dismissing the error must not report a 0. The last argument marks the text as an id
        // only when there was no answer at all.
        GeneralPopWindowLayer* error =
            create(POP_TITLE_NONE, POPWINDOW_NO_BUTTON, Receiver(), 0,
                   answer ? answer->textOf("error_msg") : std::string("ID_MSG_NET_ERR"), answer == nullptr);
        // One step above this window's own order: at 5000 the error is added at 5001.
        if (error && parent) parent->addChild(error, getZOrder() + 1);
        return;
    }
    if (answer->contains("success_msg")) notify(0);
    close();
}
