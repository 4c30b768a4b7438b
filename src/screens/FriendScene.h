#pragma once
// The friend screen (scene 11): the player's friends or the invitations he has received, in one
// list area switched by two tabs, and the button that invites a player by nick name.
#include "engine/UILayer.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

class FriendList;
class GeneralInputLayer;
class PublicTopLayer;

class FriendScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "FriendUI_1.ExportJson";

    static FriendScene* create();

    void initLayer();
    void onEnterTransitionDidFinish() override;
    // true: the friends; false: the invitations received.
    void toggleChange(bool showFriends);
    void onClickMyFriend(engine::Widget* sender);
    void onClickFriendApply(engine::Widget* sender);
    void onClickAddFriend(engine::Widget* sender);

    FriendList* getFriendList() const { return friendList; }

protected:
    FriendScene() = default;
    bool init() override;

private:
    PublicTopLayer* topLayer = nullptr;
    FriendList* friendList = nullptr;
    GeneralInputLayer* inputLayer = nullptr;
    engine::Button* myFriendButton = nullptr;
    engine::Button* applyButton = nullptr;
};
