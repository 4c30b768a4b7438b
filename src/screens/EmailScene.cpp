/*
 * Loads the mail layout with the top bar, asks the server for the mails once the scene transition
 * is over, and turns the answer into list lines. The layout or its list may be missing, in which
 * case an answer adds nothing.
 */
#include "screens/EmailScene.h"

#include "engine/ListView.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/SocialWidgets.h"
#include "screens/UIBtnSet.h"

EmailScene* EmailScene::create() {
    auto* layer = new EmailScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool EmailScene::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        addChild(topLayer, 10);
        topLayer->layerAnimation(false, true);
    }
    listView = root ? dynamic_cast<engine::ListView*>(root->findWidget("ListView_Email")) : nullptr;
    return true;
}

void EmailScene::onEnterTransitionDidFinish() {
    UILayer::onEnterTransitionDidFinish();
    // The callback is registered before the request goes out, so the answer has a receiver.
    HTTPClient::instance()->setCallbackFunc(this, &EmailScene::emailCallBack);
    ServerApi::send(ServerApi::mailList());
}

void EmailScene::emailCallBack(const engine::PlistValue* answer) {
    // The failure test comes first, so a refusal is reported even when there is no list to fill.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer) || !listView) return;
    std::size_t shown = 0;
    for (const engine::PlistValue& mail : answer->get("mailList").elements()) {
        // Only the first page is ever asked for, whatever a server sends.
        if (++shown > static_cast<std::size_t>(ServerApi::MAIL_ITEMS_OF_PAGE)) break;
        engine::Widget* line = SocialWidgets::cloneTemplate(LINE_FILE, "Panel_EmailLine");
        // Each line is cloned from the same template, so if one cannot be made the rest are given
        // up too.
        if (!line) return;
        line->setTag(SocialWidgets::number(mail, "pid"));
        // Server texts are shown as they are, never read as a format.
        SocialWidgets::setText(line, "Label_Sender", "Sender : " + mail.textOf("nick_name"));
        SocialWidgets::setText(line, "Label_Data", "Date : " + mail.textOf("send_date"));
        SocialWidgets::setText(line, "Label_Info", mail.textOf("mail_content"));
        if (engine::Widget* button = line->findWidget("Button_GetOrMessage")) {
            // The line's tag carries the mail's pid and the button's tag the user_id; the button
            // itself is hidden.
            button->setTag(SocialWidgets::number(mail, "user_id"));
            UIBtnSetVisible(button, false);
        }
        listView->pushBackCustomItem(line);
    }
}
