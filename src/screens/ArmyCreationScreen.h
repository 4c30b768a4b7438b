#pragma once
// The army editor (scene 5): the unit types of one army in a strip on top, its five squads of 3 x 6
// cells below, a speed button per squad, the points still free, and the buttons to choose another
// army, to reset the army and to design a unit type. The player drags unit types from the strip into
// cells, moves placed units between cells and drags them back out. Every change is asked of the game
// server first and made to the local army only when the server accepts it: a refusal, or no answer
// at all, leaves the army and the screen as they were before the finger went down.
#include <array>
#include <string>
#include <vector>

#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "engine/UILayer.h"

namespace engine {
class Button;
class Text;
class TextAtlas;
class Widget;
}  // namespace engine

class ArmyActorList;
class KV_MetaArmy;
class KV_MetaSquad;
class KV_MetaUnit;
class UnitView;

class ArmyCreationScreen : public engine::UILayer {
public:
    static constexpr int SQUADS = 5, CELLS = 18, CELL_VIEWS = SQUADS * CELLS;
    static constexpr float CELL_SIZE = 59.26f;
    static constexpr float SQUAD_STEP = 207.41f;
    static constexpr float SPEED_BUTTON_X = 88.89f, SPEED_BUTTON_Y = -15.4076f;
    static constexpr float ENTRY_SIZE = 103.705f;
    static constexpr float DRAG_DELAY = 0.3f;
    // A finger that travels further than this is no tap, and across the strip it scrolls the strip.
    static constexpr float TAP_DISTANCE = 100;
    static constexpr int DRAGGED_Z_ORDER = 9999;
    static constexpr int BADGE_TAG = 999;
    static constexpr float DROP_DOWN_GAP = 20;
    static const char* const SPEED_IMAGES[3];
    static const char* const ARMY_IMAGES[6];

    static ArmyCreationScreen* create();
    ~ArmyCreationScreen() override;

    // Shows army n: its button image, the strip, the squads and the free points.
    void __afterGetArmyInfo(int n);
    void RefreshArmyTop();
    void RefreshArmyBottom();
    void ShowFreePoints();
    // Marks the cells a dragged unit would cover at the cell view (squad, cell); whether it fits.
    bool ShowHighLight(int squad, int cell, UnitView* dragged);
    void RemoveHighLight();
    void HandleDrop(int squad, int cell);
    // Opens the unit editor for a unit type of the army (a tap on the strip).
    void EditUnit(KV_MetaUnit* unit);
    // The squads' figures are hidden while the unit editor is open over the screen.
    void ShowSquadFigures(bool on);

    void onListTouch(int index, engine::TouchEventType type);
    void onCellTouch(int squad, int cell, engine::TouchEventType type);
    void onClickSpeed(engine::Widget* sender, engine::TouchEventType type);
    void onClickReset(engine::Widget* sender, engine::TouchEventType type);
    void onClickQueue(engine::Widget* sender, engine::TouchEventType type);
    void onClickCreateArmy(engine::Widget* sender, engine::TouchEventType type);
    void onArmyChosen(engine::Widget* sender, engine::TouchEventType type);

    void getArmyInfoCallBack(const engine::PlistValue* answer);
    void changeArmyUnitPlaceCallBack(const engine::PlistValue* answer);
    void changeSquadSpeedCallBack(const engine::PlistValue* answer);
    void resetArmyCallBack(const engine::PlistValue* answer);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    // What tests and tools look at.
    KV_MetaArmy* getArmy() const { return army.get(); }
    UnitView* getCellView(int squad, int cell) const;
    UnitView* getListView(int index) const;
    std::size_t getListSize() const { return listViews.size(); }
    UnitView* getDraggedView() const { return draggedView; }
    engine::Button* getSpeedButton(int squad) const;
    // The world point at the middle of a cell, and of a strip entry.
    engine::Vec2 cellCentre(int squad, int cell) const;
    engine::Vec2 listEntryCentre(int index) const;
    bool isRequestPending() const { return movePending; }

protected:
    ArmyCreationScreen() = default;
    bool init() override;

private:
    void buildCells();
    void dragStart();
    void cancelDragStart();
    // The squad and cell under a world point, -1 / -1 when none.
    std::pair<int, int> cellAt(engine::Vec2 world) const;
    engine::Vec2 squadOrigin(int squad) const;
    bool unitFitsAt(int squad, int cell, const KV_MetaUnit* unit) const;
    void followFinger(engine::Vec2 world);
    void endTouch(engine::Vec2 world);
    // The army's own unit type behind the selected unit.
    KV_MetaUnit* selectedType() const;
    void returnToList();
    void restoreAtOrigin();
    // The unit goes back where it came from: its own cell, or the strip.
    void putBack();
    void removeDraggedView();
    void sendMove(int endSquad, int endCell);
    void showSpeed(int squad);
    UnitView* makeListEntry(KV_MetaUnit* unit, int index);

    engine::RefPtr<KV_MetaArmy> army;
    std::vector<engine::RefPtr<KV_MetaUnit>> listEntries;
    std::vector<UnitView*> listViews;
    std::array<UnitView*, CELL_VIEWS> cellViews{};
    std::array<engine::Button*, SQUADS> speedButtons{};
    engine::RefPtr<KV_MetaUnit> selectedUnit;
    UnitView* draggedView = nullptr;
    int originSquad = -1, originCell = -1;
    int targetSquad = -1, targetCell = -1;
    bool fits = false;
    bool tap = false;
    int pendingArmy = -1;
    int pendingSpeedSquad = -1;
    bool movePending = false;
    // The finger that owns the current drag: where it went down and where it is.
    bool touchFromList = false;
    int touchedIndex = -1, touchedSquad = -1, touchedCell = -1;
    engine::Vec2 touchStart, touchNow;
    std::vector<int> markedCells;

    engine::Widget* gridNode = nullptr;
    engine::Widget* listNode = nullptr;
    engine::Widget* gridOrigin = nullptr;
    engine::Widget* queueName = nullptr;
    engine::TextAtlas* freePoints = nullptr;
    ArmyActorList* actorList = nullptr;
};
