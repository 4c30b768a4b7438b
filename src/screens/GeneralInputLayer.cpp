/*
 * Runs a small input dialog whose kind selects the pictures, the buttons, the request and the
 * handling of the answer. Confirming copies the typed text, registers inputCallBack and sends the
 * request; the window then waits for the answer. A failed answer leaves it open for another try. A
 * successful one either closes it with the usual shrinking or, for a gift code, swaps the panel
 * for a short text that removes the layer when it has faded.
 */
#include "screens/GeneralInputLayer.h"

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "definitions/DefinitionText.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Sequence.h"
#include "engine/TextField.h"
#include "model/SaturatingInt.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/UIBtnSet.h"

// Until autorelease the layer belongs to this function, so a failed setup deletes it directly.
// Afterwards the caller has to add it to a parent to keep it.
GeneralInputLayer* GeneralInputLayer::create(int32_t kind, std::function<void()> nameChanged) {
    auto* layer = new GeneralInputLayer();
    if (!layer->initWith(kind, std::move(nameChanged))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GeneralInputLayer::initWith(int32_t kind, std::function<void()> nameChanged) {
    if (!UILayer::init()) return false;
    inputKind = kind;
    onNameChanged = std::move(nameChanged);
    engine::Widget* root = loadWindow("GeneralInputUI_1.ExportJson", "Panel_GeneralInput");
    if (!root) return true;  // a broken layout shows nothing and sends nothing
    textField = dynamic_cast<engine::TextField*>(root->findWidget("TextField_Input"));

    auto* title = dynamic_cast<engine::ImageView*>(root->findWidget("Image_Title"));
    auto* description = dynamic_cast<engine::ImageView*>(root->findWidget("Image_DesInfo"));
    auto* sure = dynamic_cast<engine::Button*>(root->findWidget("Button_Sure"));
    engine::Widget* cancel = root->findWidget("Button_Cancel");
    const char* titlePicture = "GeneralInputUI/tite_nickname.png";
    const char* descriptionPicture = "GeneralInputUI/description_gamenick.png";
    switch (inputKind) {
        case INPUT_EXCHANGE_CODE:
            titlePicture = "GeneralInputUI/title_exchange.png";
            descriptionPicture = "GeneralInputUI/description_exchange.png";
            // Only the two textures that differ are replaced; the button's present disabled
            // texture is passed back in unchanged.
            if (sure)
                sure->loadTextures("GeneralInputUI/btn_exchange.png",
                                   "GeneralInputUI/btn_exchange_selected.png", sure->getDisabledTexture());
            break;
        case INPUT_ADD_FRIEND:
            titlePicture = "GeneralInputUI/title_addfriend.png";
            descriptionPicture = "GeneralInputUI/description_friend.png";
            break;
        // Any kind other than the two above is treated as a name choice, here and in the two later
        // switches.
        default:
            // A name must be chosen: there is no way out but confirming.
            if (sure) sure->setPositionX(0);
            UIBtnSetVisible(cancel, false);
            break;
    }
    if (title) title->loadTexture(titlePicture);
    if (description) description->loadTexture(descriptionPicture);
    onTap(sure, this, &GeneralInputLayer::onClickSure);
    onTap(cancel, this, &GeneralInputLayer::onClickCancel);
    return true;
}

// The tap is passed on unchecked because onClickClose calls acceptsTap itself; checking here too
// would play the button sound twice.
void GeneralInputLayer::onClickCancel(engine::Widget* sender, engine::TouchEventType type) {
    onClickClose(sender, type);
}

void GeneralInputLayer::onClickSure(engine::Widget*, engine::TouchEventType type) {
    if (!acceptsTap(type)) return;
    // The text is kept as it was sent, since the field can still be edited before the answer
    // comes; the nick name is later taken from this copy.
    sentText = textField ? textField->getString() : std::string();
    HTTPClient::instance()->setCallbackFunc(this, &GeneralInputLayer::inputCallBack);
    switch (inputKind) {
        case INPUT_EXCHANGE_CODE:
            ServerApi::send(ServerApi::exchangeCode(sentText));
            break;
        case INPUT_ADD_FRIEND:
            ServerApi::send(ServerApi::appendFriend(sentText));
            break;
        default:
            ServerApi::send(ServerApi::createName(sentText));
            break;
    }
}

// An answer that comes while the window is on its way out is ignored. The extra reference keeps
// the object alive to the end of the method, because close() can remove the layer at once and the
// name callback runs foreign code.
void GeneralInputLayer::inputCallBack(const engine::PlistValue* answer) {
    if (closing) return;
    engine::RefPtr<GeneralInputLayer> keep(this);
    // A null answer counts as a failure and returns here, so the cases below can use the pointer
    // without testing it.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    switch (inputKind) {
        case INPUT_EXCHANGE_CODE: {
            DataPool& pool = DataPool::instance();
            pool.money = saturatingAdd(pool.money, _ToInt(answer->textOf("giveMoney")));
            // PublicTopLayer::update looks at this flag and redraws the amounts on its next frame.
            pool.topBarDirty = true;
            showExchangeText();
            break;
        }
        case INPUT_ADD_FRIEND:
            if (answer->contains("success_msg")) close();
            break;
        default:
            if (!answer->contains("success_msg")) break;
            // The new name is stored before the callback runs, so a screen that redraws itself
            // from the pool already finds it there.
            DataPool::instance().nickName = sentText;
            if (onNameChanged) {
                // The callable runs from a local copy, so it stays intact even if the member is
                // changed during the call.
                auto call = onNameChanged;
                call();
            }
            close();
            break;
    }
}

// Does not use close(), which would remove the layer and the text with it. Setting closing by hand
// gives the same protection: taps and late answers are ignored, and a later close() does nothing.
void GeneralInputLayer::showExchangeText() {
    closing = true;
    if (panel) panel->setVisible(false);
    const engine::Size win = engine::Director::instance().getWinSize();
    exchangeLabel =
        engine::Label::create(KV_TextFactory::GetMsg("ID_EXCHANGE_TEXT"), "微软雅黑", EXCHANGE_TEXT_SIZE);
    // The removal is the last step of the label's own actions, so without a label the layer has to
    // go now or it would stay on the screen unseen.
    if (!exchangeLabel) {
        removeFromParent(true);
        return;
    }
    exchangeLabel->setAnchorPoint({0.5f, 0.5f});
    exchangeLabel->setPosition(win.width / 2, win.height / 2);
    addChild(exchangeLabel, EXCHANGE_TEXT_Z_ORDER);
    // The text stands for 1 second and fades for 0.3, so the layer is removed after about 1.3
    // seconds.
    exchangeLabel->runAction(engine::Sequence::create({engine::DelayTime::create(EXCHANGE_TEXT_SECONDS),
                                                       engine::FadeOut::create(EXCHANGE_FADE_SECONDS),
                                                       engine::CallFunc::create([this] {
                                                           // Cleared before the removal, which can release the
                                                           // label, so that getExchangeLabel never hands out a
                                                           // dead pointer.
                                                           exchangeLabel = nullptr;
                                                           removeFromParent(true);
                                                       })}));
}
