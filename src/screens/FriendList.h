#pragma once
// The list area of the friend screen: the friends with their fight, message and delete buttons,
// or the invitations received, two to a row, with accept and refuse. Each tab press asks the
// server again; a list that could not be fetched stays empty.
#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class FriendScene;
class GeneralPopWindowLayer;
class LineupLayer;

class FriendList : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "FriendList.ExportJson";
    static constexpr const char* FRIEND_ITEM_FILE = "List_FriendItem.ExportJson";
    static constexpr const char* APPLY_ITEM_FILE = "List_ApplyItem.ExportJson";

    static FriendList* create(FriendScene* friendScreen);

    void setFriendList();
    void setApplyList();
    void friendListCallBack(const engine::PlistValue* answer);
    void applyListCallBack(const engine::PlistValue* answer);
    void onClickFight(engine::Widget* sender);
    void onClickMessage(engine::Widget* sender);
    void onClickDelete(engine::Widget* sender);
    void deleteCallBack(int result);
    void onClickAgree(engine::Widget* sender);
    void agreeCallBack(const engine::PlistValue* answer);
    void onClickRefuse(engine::Widget* sender);
    void refuseCallBack(const engine::PlistValue* answer);

    engine::ListView* getListView() const { return listView; }

protected:
    FriendList() = default;
    bool initWith(FriendScene* friendScreen);

private:
    void fillApplyHalf(engine::Widget* half, const engine::PlistValue& request);
    void answerRequest(engine::Widget* sender, bool agree);

    FriendScene* friendScene = nullptr;
    engine::ListView* listView = nullptr;
    LineupLayer* lineupLayer = nullptr;
    GeneralPopWindowLayer* popWindow = nullptr;
    int deleteFriendId = -1;
    int agreeFriendId = -1;
    int refuseFriendId = -1;
};
