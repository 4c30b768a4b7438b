/*
 * Fills one list view from two different server answers and carries out the buttons on its lines.
 * A setter empties the list, registers a callback and sends a request; the callback then builds
 * lines from cloned templates and tags the buttons with the user id, which is how a click handler
 * knows whom it acts on. Accepting or refusing an invitation ends in a fresh request for the
 * invitations, while a deletion takes just the one line out. Windows opened from a friend's line
 * are added to the friend screen, not to this layer.
 */
#include "screens/FriendList.h"

#include "engine/ListView.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/FriendScene.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/LineupLayer.h"
#include "screens/SocialWidgets.h"

FriendList* FriendList::create(FriendScene* friendScreen) {
    auto* layer = new FriendList();
    if (!layer->initWith(friendScreen)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A missing layout or list view does not make this fail: the layer is still created with listView
// null, so the code that uses the list has to test it first.
bool FriendList::initWith(FriendScene* screen) {
    if (!UILayer::init()) return false;
    friendScene = screen;
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    if (root) setContentSize(root->getContentSize());
    listView = root ? dynamic_cast<engine::ListView*>(root->findWidget("ListView_Friend")) : nullptr;
    return true;
}

void FriendList::setFriendList() {
    if (listView) listView->removeAllItems();
    // The handler is registered before the request goes out, so the answer reaches the callback of
    // the tab that was chosen.
    HTTPClient::instance()->setCallbackFunc(this, &FriendList::friendListCallBack);
    ServerApi::send(ServerApi::friendList());
}

void FriendList::friendListCallBack(const engine::PlistValue* answer) {
    // The failure test comes first, so an error is shown even when there is no list view. Past
    // this line the answer is not null.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer) || !listView) return;
    for (const engine::PlistValue& f : answer->get("friendList").elements()) {
        engine::Widget* line = SocialWidgets::cloneTemplate(FRIEND_ITEM_FILE, "Panel_MyFriendItem");
        if (!line) return;
        const int id = SocialWidgets::number(f, "user_id");
        // deleteCallBack finds the line to remove by this tag.
        line->setTag(id);
        engine::Widget* bg = line->findWidget("Image_Bg");
        if (!bg) bg = line;
        SocialWidgets::setText(bg, "Label_Name", f.textOf("nick_name"));
        const struct {
            const char* name;
            void (FriendList::*handler)(engine::Widget*);
        } buttons[] = {{"Button_Fight", &FriendList::onClickFight},
                       {"Button_Message", &FriendList::onClickMessage},
                       {"Button_Delete", &FriendList::onClickDelete}};
        for (const auto& b : buttons) {
            // The lambda takes its own copy of the handler, because b and the table are gone by
            // the time a button is tapped.
            engine::Widget* button = SocialWidgets::onTap(
                bg, b.name, [this, handler = b.handler](engine::Widget* w) { (this->*handler)(w); });
            if (button) button->setTag(id);
        }
        listView->pushBackCustomItem(line);
    }
}

void FriendList::onClickFight(engine::Widget* sender) {
    lineupLayer = LineupLayer::create(sender->getTag());
    if (lineupLayer && friendScene) friendScene->addChild(lineupLayer, LineupLayer::WINDOW_Z_ORDER);
}

void FriendList::onClickMessage(engine::Widget*) {
    GeneralPopWindowLayer::showMessage(this, "ID_MSG_FUNCTION_NOT_OPEN", true);
}

void FriendList::onClickDelete(engine::Widget* sender) {
    deleteFriendId = sender->getTag();
    // The id is kept in deleteFriendId as well as given to the window, since the receiver hears
    // only a result and must still find the line. The window calls back into this object, so the
    // list has to outlive it.
    popWindow = GeneralPopWindowLayer::create(GeneralPopWindowLayer::POP_TITLE_DELETE_FRIEND,
                                              GeneralPopWindowLayer::POPWINDOW_CONFIRM_CANCEL, this,
                                              &FriendList::deleteCallBack, deleteFriendId, "你确定吗?", true);
    if (popWindow && friendScene) friendScene->addChild(popWindow, GeneralPopWindowLayer::WINDOW_Z_ORDER);
}

// Here 0 means the friend was deleted, so the line goes without asking the server again. With any
// other result the list stays as it was; the pending id and window pointer are cleared in both
// cases.
void FriendList::deleteCallBack(int result) {
    if (result == 0 && listView) {
        const auto& items = listView->getItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->getTag() == deleteFriendId) {
                listView->removeItem(static_cast<int>(i));
                // Removing an item shifts the ones after it, so the loop stops at the first match
                // and uses no index afterwards.
                break;
            }
        }
        listView->refreshView();
    }
    deleteFriendId = -1;
    popWindow = nullptr;
}

void FriendList::setApplyList() {
    if (listView) listView->removeAllItems();
    HTTPClient::instance()->setCallbackFunc(this, &FriendList::applyListCallBack);
    ServerApi::send(ServerApi::friendRequestList());
}

// Serves the left and the right half of a row alike. Both buttons carry the sender's user id,
// which answerRequest reads back from the tag.
void FriendList::fillApplyHalf(engine::Widget* half, const engine::PlistValue& request) {
    if (!half) return;
    const int id = SocialWidgets::number(request, "user_id");
    SocialWidgets::setText(half, "Label_Name", request.textOf("nick_name"));
    if (engine::Widget* agree =
            SocialWidgets::onTap(half, "Button_Agree", [this](engine::Widget* w) { onClickAgree(w); }))
        agree->setTag(id);
    if (engine::Widget* refuse =
            SocialWidgets::onTap(half, "Button_Refuse", [this](engine::Widget* w) { onClickRefuse(w); }))
        refuse->setTag(id);
}

void FriendList::applyListCallBack(const engine::PlistValue* answer) {
    // The request list keeps a server refusal to itself: the list just stays empty.
    if (!answer) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NET_ERR", true);
        return;
    }
    if (answer->contains("error_msg") || !listView) return;
    engine::Widget* row = nullptr;
    std::size_t k = 0;
    for (const engine::PlistValue& request : answer->get("requestFriendList").elements()) {
        // Even positions start a row and odd ones complete it. Three requests give two rows: k = 0
        // and 1 share the first, k = 2 opens the second, whose right half stays hidden.
        if (k % 2 == 0) {
            row = SocialWidgets::cloneTemplate(APPLY_ITEM_FILE, "Panel_ApplyItem");
            if (!row) return;
            fillApplyHalf(row->findWidget("Image_LeftBg"), request);
            SocialWidgets::setVisible(row, "Image_RightBg", false);
            listView->pushBackCustomItem(row);
        } else if (engine::Widget* right = row->findWidget("Image_RightBg")) {
            right->setVisible(true);
            fillApplyHalf(right, request);
        }
        ++k;
    }
}

// Both answers use the same server request and differ in the flag and in the callback. The id is
// noted in the member that belongs to the choice until its callback resets it to -1.
void FriendList::answerRequest(engine::Widget* sender, bool agree) {
    (agree ? agreeFriendId : refuseFriendId) = sender->getTag();
    if (agree)
        HTTPClient::instance()->setCallbackFunc(this, &FriendList::agreeCallBack);
    else
        HTTPClient::instance()->setCallbackFunc(this, &FriendList::refuseCallBack);
    ServerApi::send(ServerApi::agreeFriendRequest(sender->getTag(), agree));
}

void FriendList::onClickAgree(engine::Widget* sender) {
    answerRequest(sender, true);
}

void FriendList::onClickRefuse(engine::Widget* sender) {
    answerRequest(sender, false);
}

void FriendList::agreeCallBack(const engine::PlistValue* answer) {
    agreeFriendId = -1;
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    // Loading the whole list again also regroups the remaining invitations into pairs, which
    // removing a single half would not do.
    if (answer->contains("success_msg")) setApplyList();
}

void FriendList::refuseCallBack(const engine::PlistValue* answer) {
    refuseFriendId = -1;
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    if (answer->contains("success_msg")) setApplyList();
}
