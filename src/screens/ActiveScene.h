#pragma once
// The events screen (scene 14): four events chosen from a list; the chosen event's panel shows
// its rules and time, and buttons to its ranking and to the enemy of a challenge. All texts come
// from the language files; nothing is asked of the servers.
#include <array>
#include <string>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class PublicTopLayer;

class ActiveScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "ActiveUI_1.ExportJson";
    static constexpr const char* ITEM_FILE = "List_ActiveItem.ExportJson";
    static constexpr int EVENT_COUNT = 4;
    static constexpr int WINDOW_Z_ORDER = 4000;

    // The text ids of the events, in list order, and of their panels.
    static const std::vector<std::string> activeNames;
    static const std::vector<std::string> activeAInfos;
    static const std::vector<std::string> activeATimes;
    static const std::vector<std::string> activeAs;
    static const std::vector<std::string> activeBs;
    static const std::vector<std::string> activeCInfos;

    static ActiveScene* create();

    void initLayer();
    void saveShow();
    void onClickActive(engine::Widget* sender);
    void setShow();
    void switchAddListener();
    void activeOneListener();
    void activeTwoListener();
    void activeThreeListener();
    void activeFourListener();
    // The ranking window of the button's event.
    void chakanRank(engine::Widget* sender);
    // The information window of the enemy the button names.
    void chankanDiQing(engine::Widget* sender);

    int getSelected() const { return selected; }
    engine::Widget* getButton(int i) const { return buttons[i]; }

protected:
    ActiveScene() = default;
    bool init() override;

private:
    // The panels' widgets, found among all widgets of the screen.
    void setRuleAndTime(const char* rule, const char* time);

    PublicTopLayer* topLayer = nullptr;
    std::array<engine::Widget*, EVENT_COUNT> buttons{};
    engine::Widget* mask = nullptr;
    int selected = -1;
    std::array<engine::RefPtr<engine::Widget>, EVENT_COUNT> panels;
};
