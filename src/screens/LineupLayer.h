#pragma once
// The line-up of a friend fight: one of the player's armies 1 to 5 against one of the friend's
// armies 1 to 5. A choice is taken the moment a finger touches its button; confirming fetches the
// player's army if it has not been fetched since login, then the friend's army, and starts the
// fight. Any failure leaves the line-up open.
#include <array>
#include <string>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class LineupLayer : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "LineupUI_1.ExportJson";
    static constexpr int ARMY_CHOICES = 5;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr int WINDOW_Z_ORDER = 4000;

    static LineupLayer* create(int friendUserId);

    void onClickMyLineup(engine::Widget* sender, engine::TouchEventType type);
    void onClickOtherLineup(engine::Widget* sender, engine::TouchEventType type);
    void onClickConfirm(engine::Widget* sender);
    void onClickCancel(engine::Widget* sender);
    void getArmyInfoCallBack(const engine::PlistValue* answer);
    void getEnemyArmyInfoCallBack(const engine::PlistValue* answer);

    int getFriendUserId() const { return friendUserId; }
    const std::string& getFriendArmyText() const { return armyInfo; }

protected:
    LineupLayer() = default;
    bool initWith(int friendUserId);
    void onEnter() override;

private:
    void refreshRow(std::array<engine::Widget*, ARMY_CHOICES>& row, int choice);
    void askForFriendArmy();
    void close();

    int friendUserId = -1;
    std::array<engine::Widget*, ARMY_CHOICES> myButtons{};
    std::array<engine::Widget*, ARMY_CHOICES> otherButtons{};
    std::string armyInfo;
    engine::Widget* panel = nullptr;
    bool closing = false;
};
