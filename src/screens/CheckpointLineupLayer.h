#pragma once
// The army chooser of a campaign stage: five army buttons, the chosen one lit, and confirm and
// cancel. Confirming fetches the army first when it has not been fetched since login; an army
// without units is refused with a message, and the chooser stays open.
#include <array>
#include <functional>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

class CheckpointScene;

class CheckpointLineupLayer : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "CheckpointLineupUI_1.ExportJson";
    static constexpr int ARMY_BUTTONS = 5;
    static constexpr float SLIDE_SECONDS = 0.5f;

    using Completion = std::function<void()>;

    static CheckpointLineupLayer* create(CheckpointScene* scene, Completion onChosen);

    // Lights the button of army index + 1, the others dark.
    void setShowMyLineup(int index);
    void onClickMyLineup(engine::Widget* sender, engine::TouchEventType type);
    void onClickConfirm(engine::Widget* sender, engine::TouchEventType type);
    void onClickCancel(engine::Widget* sender, engine::TouchEventType type);
    void getArmyInfoCallBack(const engine::PlistValue* answer);
    // Slides up and removes itself.
    void close();
    // Told when the chooser leaves the screen, chosen or not.
    void setOnClosed(std::function<void()> closed) { onClosed = std::move(closed); }

    engine::Widget* getConfirmButton() const { return confirmButton; }
    // True from the touch on the confirm button until the army is chosen or refused.
    bool isConfirmBusy() const { return confirmBusy; }

protected:
    CheckpointLineupLayer() = default;
    bool initWith(CheckpointScene* scene, Completion onChosen);
    void onEnter() override;

private:
    // With the army selected: close and complete when it has units, else the message.
    void chooseArmy(int n);

    std::array<engine::Button*, ARMY_BUTTONS> armyButtons{};
    CheckpointScene* scene = nullptr;
    Completion onChosen;
    std::function<void()> onClosed;
    engine::Widget* panel = nullptr;
    engine::Widget* confirmButton = nullptr;
    bool closing = false;
    bool confirmBusy = false;
};
