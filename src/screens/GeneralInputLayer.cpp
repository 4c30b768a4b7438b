#include "screens/GeneralInputLayer.h"

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/DefinitionText.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBackOut.h"
#include "engine/FadeOut.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutReader.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/TextField.h"
#include "model/SaturatingInt.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/UIBtnSet.h"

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
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName("GeneralInputUI_1.ExportJson"));
    if (!root) return true;  // a broken layout shows nothing and sends nothing
    addWidget(root);
    panel = root->findWidget("Panel_GeneralInput");
    if (panel) panel->setScale(0);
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
            if (sure)
                sure->loadTextures("GeneralInputUI/btn_exchange.png",
                                   "GeneralInputUI/btn_exchange_selected.png", sure->getDisabledTexture());
            break;
        case INPUT_ADD_FRIEND:
            titlePicture = "GeneralInputUI/title_addfriend.png";
            descriptionPicture = "GeneralInputUI/description_friend.png";
            break;
        default:
            // A name must be chosen: there is no way out but confirming.
            if (sure) sure->setPositionX(0);
            UIBtnSetVisible(cancel, false);
            break;
    }
    if (title) title->loadTexture(titlePicture);
    if (description) description->loadTexture(descriptionPicture);
    if (sure)
        sure->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickSure(w, t); });
    if (cancel)
        cancel->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickCancel(w, t); });
    return true;
}

void GeneralInputLayer::onEnter() {
    UILayer::onEnter();
    if (panel && !closing)
        panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(ANIMATION_SECONDS, 1)));
}

void GeneralInputLayer::close() {
    if (closing) return;
    closing = true;
    HTTPClient::instance()->cancelCallbacks(this);
    if (!panel || !isRunning()) {
        removeFromParent(true);
        return;
    }
    panel->stopAllActions();
    panel->runAction(
        engine::Sequence::create({engine::EaseBackIn::create(engine::ScaleTo::create(ANIMATION_SECONDS, 0)),
                                  engine::CallFunc::create([this] { removeFromParent(true); })}));
}

void GeneralInputLayer::onClickCancel(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    close();
}

void GeneralInputLayer::onClickSure(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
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

void GeneralInputLayer::inputCallBack(const engine::PlistValue* answer) {
    if (closing) return;
    engine::RefPtr<GeneralInputLayer> keep(this);
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    switch (inputKind) {
        case INPUT_EXCHANGE_CODE: {
            DataPool& pool = DataPool::instance();
            pool.money = saturatingAdd(pool.money, _ToInt(answer->textOf("giveMoney")));
            pool.topBarDirty = true;
            showExchangeText();
            break;
        }
        case INPUT_ADD_FRIEND:
            if (answer->contains("success_msg")) close();
            break;
        default:
            if (!answer->contains("success_msg")) break;
            DataPool::instance().nickName = sentText;
            if (onNameChanged) {
                auto call = onNameChanged;
                call();
            }
            close();
            break;
    }
}

void GeneralInputLayer::showExchangeText() {
    closing = true;
    if (panel) panel->setVisible(false);
    const engine::Size win = engine::Director::instance().getWinSize();
    exchangeLabel =
        engine::Label::create(KV_TextFactory::GetMsg("ID_EXCHANGE_TEXT"), "微软雅黑", EXCHANGE_TEXT_SIZE);
    if (!exchangeLabel) {
        removeFromParent(true);
        return;
    }
    exchangeLabel->setAnchorPoint({0.5f, 0.5f});
    exchangeLabel->setPosition(win.width / 2, win.height / 2);
    addChild(exchangeLabel, EXCHANGE_TEXT_Z_ORDER);
    exchangeLabel->runAction(engine::Sequence::create({engine::DelayTime::create(EXCHANGE_TEXT_SECONDS),
                                                       engine::FadeOut::create(EXCHANGE_FADE_SECONDS),
                                                       engine::CallFunc::create([this] {
                                                           exchangeLabel = nullptr;
                                                           removeFromParent(true);
                                                       })}));
}
