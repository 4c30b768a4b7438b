#pragma once
// The equipment list of the unit editor and the equipment screen: a vertical list of rows of seven
// piece buttons, each with the piece's icon, name in its rarity colour and quantity. Like the army
// editor's strip it scrolls only while its scroll switch is on, so that a piece can be dragged out.
#include <functional>
#include <vector>

#include "engine/Widget.h"
#include "screens/CUiListByHideUnvisible.h"

namespace engine {
class Button;
}
class MetaEquipement;

class UnitCreationList : public CUiListByHideUnvisible {
public:
    static constexpr float WIDTH = 628.156f, HEIGHT = 325.93f;
    static constexpr float ROW_WIDTH = 619.8596f, ROW_HEIGHT = 111.4088f;
    static constexpr int PER_ROW = 7;
    static constexpr float BUTTON_Y = 55.1118f;
    static constexpr float BUTTON_WIDTH = 84, BUTTON_HEIGHT = 104;
    static constexpr float QUANTITY_SCALE = 0.5f;
    // A vertical move further than this scrolls the list rather than carrying a piece.
    static constexpr float DRAG_DISTANCE = 100;
    static const char* const FRAME_NORMAL;
    static const char* const FRAME_PRESSED;
    static const char* const FRAME_DISABLED;
    static const char* const LOCK_IMAGE;

    using Listener = std::function<void(engine::Widget* button, engine::TouchEventType type)>;

    static UnitCreationList* create();

    void SetScrollBool(bool on) { scrollOn = on; }
    bool GetScrollBool() const { return scrollOn; }
    bool interceptsDrag(engine::Vec2 startWorld, engine::Vec2 nowWorld) const override;

    // Rebuilds the rows from the shown items (index into items): the button of shown[i] carries the
    // tag shown[i]. In the collection a piece not owned shows the lock, "????" and no quantity.
    std::vector<engine::Button*> Fill(const std::vector<MetaEquipement*>& items,
                                      const std::vector<int>& shown, bool collection,
                                      const Listener& listener);
    // The button shown as chosen; the others normal.
    static void Highlight(const std::vector<engine::Button*>& buttons, engine::Button* chosen);

protected:
    UnitCreationList() = default;
    bool init() override;

private:
    bool scrollOn = true;
};
