/*
 * Builds the friend screen and switches its list area between the two tabs. The widgets are set up
 * during init, but no list is requested until the transition onto the screen has finished; from
 * then on toggleChange is the one place that redraws the tabs and starts a request. The tab
 * handlers only call it with their own value.
 */
#include "screens/FriendScene.h"

#include "engine/Button.h"
#include "screens/FriendList.h"
#include "screens/GeneralInputLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/SocialWidgets.h"

FriendScene* FriendScene::create() {
    auto* layer = new FriendScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FriendScene::init() {
    if (!UILayer::init()) return false;
    initLayer();
    return true;
}

void FriendScene::initLayer() {
    engine::Widget* root = SocialWidgets::loadLayout(this, LAYOUT_FILE);
    topLayer = PublicTopLayer::create(this);
    if (topLayer) {
        // The top bar at 10 lies above the list at 1; the invitation window is added far above
        // both.
        addChild(topLayer, 10);
        topLayer->layerAnimation(false, true);
    }
    friendList = FriendList::create(this);
    if (friendList) {
        engine::Widget* node = root ? root->findWidget("Image_ListNode") : nullptr;
        if (node) friendList->setPosition(node->getPosition());
        addChild(friendList, 1);
    }
    // The top bar and the list are created before this test, so they exist even when the layout
    // could not be loaded.
    if (!root) return;
    // The invitation window opens without the confirmation sound.
    if (engine::Widget* add = root->findWidget("Button_AddFriend"))
        add->addTouchEventListener([this](engine::Widget* w, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) onClickAddFriend(w);
        });
    myFriendButton = dynamic_cast<engine::Button*>(root->findWidget("Button_MyFriend"));
    applyButton = dynamic_cast<engine::Button*>(root->findWidget("Button_Apply"));
    for (engine::Button* b : {myFriendButton, applyButton})
        if (b) b->setPressedActionEnabled(true);
    SocialWidgets::onTap(myFriendButton, [this](engine::Widget* w) { onClickMyFriend(w); });
    SocialWidgets::onTap(applyButton, [this](engine::Widget* w) { onClickFriendApply(w); });
}

// Opens on the friends tab and sends the first request. The tab is set again whenever a transition
// onto this screen ends.
void FriendScene::onEnterTransitionDidFinish() {
    UILayer::onEnterTransitionDidFinish();
    toggleChange(true);
}

void FriendScene::toggleChange(bool showFriends) {
    if (myFriendButton) {
        const char* picture =
            showFriends ? "FriendUI/btn_myfriend_selected.png" : "FriendUI/btn_myfriend.png";
        // One picture serves all three button states, so the tab looks the same whether pressed or
        // disabled.
        myFriendButton->loadTextures(picture, picture, picture);
        // The chosen tab takes no touches, so only the other one can be pressed. With showFriends
        // true, the friends tab is off and the invitations tab is on.
        myFriendButton->setTouchEnabled(!showFriends);
    }
    if (applyButton) {
        const char* picture = showFriends ? "FriendUI/btn_apply.png" : "FriendUI/btn_apply_selected.png";
        applyButton->loadTextures(picture, picture, picture);
        applyButton->setTouchEnabled(showFriends);
    }
    if (!friendList) return;
    if (showFriends)
        friendList->setFriendList();
    else
        friendList->setApplyList();
}

void FriendScene::onClickMyFriend(engine::Widget*) {
    toggleChange(true);
}

void FriendScene::onClickFriendApply(engine::Widget*) {
    toggleChange(false);
}

void FriendScene::onClickAddFriend(engine::Widget*) {
    // No name callback is passed, because inviting a player changes nothing that this screen
    // shows.
    inputLayer = GeneralInputLayer::create(GeneralInputLayer::INPUT_ADD_FRIEND);
    if (inputLayer) addChild(inputLayer, GeneralInputLayer::WINDOW_Z_ORDER);
}
