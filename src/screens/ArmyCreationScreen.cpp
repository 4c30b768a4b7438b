/*
 * Runs the screen on which an army's units are placed, moved and removed by dragging. The touch
 * overrides record the finger's position, a widget's touch handler notes where the touch began and
 * schedules dragStart, and endTouch hands the release to HandleDrop, which settles the drop
 * locally or sends a request. While a figure is carried, its unit is counted neither in the strip
 * nor in a cell, so each way out of a drag has to put it into one of them. Squads are numbered
 * from 0 in this class and from 1 in KV_MetaArmy::GetSquad, hence the +1 at those calls.
 */
#include "screens/ArmyCreationScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/DefinitionText.h"
#include "definitions/MetaSquadSpeed.h"
#include "engine/Armature.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "figures/UnitView.h"
#include "model/GridPos.h"
#include "model/KV_GameProgress.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaPlayerEquipement.h"
#include "model/MetaShadow.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/ArmyActorList.h"
#include "screens/DropDownBoxLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/ScreenLayout.h"
#include "screens/UnitCreationScreen.h"
#include "screens/UnitFigureKind.h"

// Indexed by the squad's speed value, 0 to 2.
const char* const ArmyCreationScreen::SPEED_IMAGES[3] = {
    "ArmyAdjustUI/btn_standby.png", "ArmyAdjustUI/btn_amble.png", "ArmyAdjustUI/btn_assault.png"};
// Army n has its image at index n - 1, so army 3 uses the third entry.
const char* const ArmyCreationScreen::ARMY_IMAGES[6] = {
    "CreateSoldierUI/R/selectbtn_21.png", "CreateSoldierUI/R/selectbtn_22.png",
    "CreateSoldierUI/R/selectbtn_23.png", "CreateSoldierUI/R/selectbtn_24.png",
    "CreateSoldierUI/R/selectbtn_25.png", "CreateSoldierUI/R/selectbtn_26.png"};

namespace {

// Strip touches and cell touches schedule the pick-up under this one key, so cancelDragStart ends
// a waiting pick-up whichever of them started it.
constexpr const char* kDragStartKey = "ArmyCreationScreen.dragStart";
constexpr float kArmatureX = UnitView::ARMATURE_OFFSET_X, kArmatureY = UnitView::ARMATURE_OFFSET_Y;

// Where a strip entry's figure stands and how large, by kind.
struct Placing {
    engine::Vec2 at;
    float scale;
};

// Positions are measured inside the strip entry's own view. The larger kinds get a smaller scale:
// the default figure is drawn at 0.8889, ARTILLERY_9 at 0.35556.
Placing listPlacing(UnitFigureKind::Kind kind) {
    switch (kind) {
        case UnitFigureKind::ARTILLERY_3:
        case UnitFigureKind::ARTILLERY_6:
            return {{52.1488f, 29.63f}, 0.5926f};
        case UnitFigureKind::ARTILLERY_9:
            return {{52.1488f, 14.2224f}, 0.35556f};
        case UnitFigureKind::MOUNTED:
            return {{52.1488f, 10.6668f}, 0.77038f};
        default:
            return {{52.1488f, 11.852f}, 0.8889f};
    }
}

// A placed figure, relative to its anchor cell's corner.
Placing cellPlacing(UnitFigureKind::Kind kind) {
    // The larger kinds are shifted to the left and mostly upward, the directions in which
    // ShowHighLight lets a unit's footprint grow from its anchor. ARTILLERY_6, for instance, moves
    // one whole cell left (59.26) and half a cell up (29.63).
    const engine::Vec2 base(kArmatureX, kArmatureY);
    switch (kind) {
        case UnitFigureKind::ARTILLERY_6:
            return {base + engine::Vec2(-59.26f, 29.63f), 0.8889f};
        case UnitFigureKind::ARTILLERY_3:
            return {base + engine::Vec2(-59.26f, 14.815f), 0.8889f};
        case UnitFigureKind::ARTILLERY_9:
            return {base + engine::Vec2(-82.964f, 59.26f), 0.5926f};
        case UnitFigureKind::MOUNTED:
            return {base + engine::Vec2(-29.63f, 0), 0.8889f};
        default:
            return {base, 0.8889f};
    }
}

// Dresses a view that holds its own armature and puts the figure where it belongs in the view.
void dress(UnitView* view, KV_MetaUnit* unit, const Placing& placing) {
    view->SetMetaUnit(unit);
    // The armature is looked up after the unit is set, and it may be null; then there is nothing
    // to position and just the scale is applied.
    if (engine::Armature* arm = view->GetValidArm()) arm->setPosition(placing.at);
    view->SetArmScale(placing.scale);
}

// Guards KV_MetaArmy::Decode against a text of the wrong shape or of another army. Fields are
// counted as separators plus one, so eight "[A]" marks are the minimum, and the first field has to
// be the number n itself. For n = 3, a text starting "3[A]" with nine fields passes, while an
// empty text or one starting "4[A]" fails.
bool decodesAsArmy(const std::string& text, int n) {
    // An army text holds its four header fields and five squads at the least.
    int fields = 1;
    for (std::size_t at = text.find("[A]"); at != std::string::npos; at = text.find("[A]", at + 3)) ++fields;
    return !text.empty() && fields >= 9 && _ToInt(text.substr(0, text.find("[A]"))) == n;
}

}  // namespace

ArmyCreationScreen* ArmyCreationScreen::create() {
    return createWith(new ArmyCreationScreen());
}

ArmyCreationScreen::~ArmyCreationScreen() {
    // The callbacks are registered on this object, so an answer that arrives after the screen is
    // gone must not reach it.
    HTTPClient::instance()->cancelCallbacks(this);
}

bool ArmyCreationScreen::init() {
    if (!UILayer::init()) return false;
    engine::Widget* root = ScreenLayout::load("ArmyAdjustUI_1.ExportJson");
    // Without its layout the screen still counts as created, but no widget is found and no army is
    // loaded. The null checks on army, gridNode, actorList and the cell views in the other methods
    // cover this state.
    if (!root) return true;
    addWidget(root);
    gridNode = root->findWidget("Panel_GridNode");
    listNode = root->findWidget("Panel_ListNode");
    gridOrigin = root->findWidget("Image_Grid");
    freePoints = dynamic_cast<engine::TextAtlas*>(root->findWidget("AtlasLabel_Command"));
    // Ties a named layout widget to a member handler and returns the widget, or null when the
    // layout has none of that name. The handler is captured by value because the listener outlives
    // this call.
    auto bind = [this, root](const char* name,
                             void (ArmyCreationScreen::*handler)(engine::Widget*, engine::TouchEventType)) {
        engine::Widget* w = root->findWidget(name);
        if (!w) return w;
        if (auto* b = dynamic_cast<engine::Button*>(w)) b->setPressedActionEnabled(true);
        w->addTouchEventListener(
            [this, handler](engine::Widget* s, engine::TouchEventType t) { (this->*handler)(s, t); });
        return w;
    };
    bind("Button_CreateArmy", &ArmyCreationScreen::onClickCreateArmy);
    bind("Button_Reset", &ArmyCreationScreen::onClickReset);
    if (engine::Widget* queue = bind("Button_Queue", &ArmyCreationScreen::onClickQueue))
        queueName = queue->findWidget("Image_BtnName");

    if (listNode) {
        actorList = ArmyActorList::create();
        // Centres the strip vertically in its panel: a panel 114.816 high leaves 20 over, so the
        // strip sits 10 above the bottom edge.
        actorList->setPosition({0, (listNode->getContentSize().height - ArmyActorList::HEIGHT) / 2});
        listNode->addChild(actorList);
    }
    buildCells();
    if (PublicTopLayer* top = PublicTopLayer::create(this)) {
        addChild(top, 100);
        top->layerAnimation(false, true);
    }

    DataPool& pool = DataPool::instance();
    if (!pool.gameProgress) pool.loadGameProgress();
    const int n = pool.gameProgress->currentSelectedArmy;
    // The locally held army is shown at once, so the screen is filled while a fetch is still under
    // way; getArmyInfoCallBack shows it again from the server's text.
    __afterGetArmyInfo(n);
    if (!pool.isArmyRequested(n)) {
        // Reached without the main menu's fetch: the army is asked for here and shown on the answer.
        pendingArmy = n;
        HTTPClient::instance()->setCallbackFunc(this, &ArmyCreationScreen::getArmyInfoCallBack);
        ServerApi::send(ServerApi::getArmyInfo({n}));
    }
    return true;
}

// Squads run from right to left: squad 4 starts at the grid image's own corner and squad 0 at 4 *
// 207.41 = 829.64 to the right of it. The corner goes through world coordinates to end up in
// gridNode's space, where the cell views live. buildCells and cellAt both rely on this result, so
// what is drawn and what is hit stay aligned.
engine::Vec2 ArmyCreationScreen::squadOrigin(int squad) const {
    engine::Vec2 origin;
    if (gridOrigin && gridNode)
        origin = gridNode->convertToNodeSpace(gridOrigin->convertToWorldSpace({0, 0}));
    return origin + engine::Vec2((4 - squad) * SQUAD_STEP, 0);
}

void ArmyCreationScreen::buildCells() {
    if (!gridNode) return;
    for (int s = 0; s < SQUADS; ++s) {
        const engine::Vec2 origin = squadOrigin(s);
        for (int c = 0; c < CELLS; ++c) {
            // The views start without a unit and are dressed by RefreshArmyBottom. They are built
            // once and reused for whichever army is shown; a view that cannot be created leaves a
            // null slot, which users of cellViews have to expect.
            UnitView* view = UnitView::create("unit" + std::to_string(c), nullptr, 0);
            if (!view) continue;
            const GridPos p = KV_MetaSquad::GetPosInSquad(c);
            view->setContentSize({CELL_SIZE, CELL_SIZE});
            // Cells are numbered up the columns, six to a column: cell 13 is column 2, row 1, and
            // lies at (118.52, 59.26) from the squad's origin. cellAt inverts exactly this layout.
            view->setPosition(origin + engine::Vec2(CELL_SIZE * p.x, CELL_SIZE * p.y));
            view->setTag(s * 1000 + c);
            view->setName("unit" + std::to_string(c));
            view->addTouchEventListener(
                [this, s, c](engine::Widget*, engine::TouchEventType t) { onCellTouch(s, c, t); });
            gridNode->addChild(view);
            // The array index is squad * 18 + cell, so squad 2, cell 13 is slot 49. The tag set
            // above uses a different formula and would be 2013 for the same cell.
            cellViews[s * CELLS + c] = view;
        }
        auto* speed = engine::Button::create();
        speed->loadTextures(SPEED_IMAGES[0], SPEED_IMAGES[0], SPEED_IMAGES[0]);
        speed->setContentSize({96, 30});
        speed->setPosition(origin + engine::Vec2(SPEED_BUTTON_X, SPEED_BUTTON_Y));
        speed->setTag(s);
        speed->setName("Button_Speed" + std::to_string(s));
        speed->setPressedActionEnabled(true);
        speed->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickSpeed(w, t); });
        // The z-order of 20000 keeps the button above the figures, whose order RefreshArmyBottom
        // derives from 10000 minus their height.
        gridNode->addChild(speed, 20000);
        speedButtons[s] = speed;
    }
}

UnitView* ArmyCreationScreen::getCellView(int squad, int cell) const {
    // The range check is relied upon: cellAt answers -1 / -1 off the grid, and HandleDrop passes
    // that straight in and expects null.
    if (squad < 0 || squad >= SQUADS || cell < 0 || cell >= CELLS) return nullptr;
    return cellViews[squad * CELLS + cell];
}

UnitView* ArmyCreationScreen::getListView(int index) const {
    return index >= 0 && index < static_cast<int>(listViews.size()) ? listViews[index] : nullptr;
}

engine::Button* ArmyCreationScreen::getSpeedButton(int squad) const {
    return squad >= 0 && squad < SQUADS ? speedButtons[squad] : nullptr;
}

engine::Vec2 ArmyCreationScreen::cellCentre(int squad, int cell) const {
    UnitView* view = getCellView(squad, cell);
    return view ? view->convertToWorldSpace({CELL_SIZE / 2, CELL_SIZE / 2}) : engine::Vec2();
}

engine::Vec2 ArmyCreationScreen::listEntryCentre(int index) const {
    UnitView* view = getListView(index);
    return view ? view->convertToWorldSpace({ENTRY_SIZE / 2, ENTRY_SIZE / 2}) : engine::Vec2();
}

// Turns the point into each squad's local coordinates and divides by the cell size. A local point
// of (130, 70) gives column 2, row 1, and so cell 2 * 6 + 1 = 13. A point in the gap between two
// squads lies past the last column of the one to its left and matches none.
std::pair<int, int> ArmyCreationScreen::cellAt(engine::Vec2 world) const {
    if (!gridNode) return {-1, -1};
    const engine::Vec2 p = gridNode->convertToNodeSpace(world);
    for (int s = 0; s < SQUADS; ++s) {
        const engine::Vec2 local = p - squadOrigin(s);
        // Negative offsets have to go before the casts: truncation would turn -0.5 into 0 and
        // count a point just outside the squad as its first column or row.
        if (local.x < 0 || local.y < 0) continue;
        const int x = static_cast<int>(local.x / CELL_SIZE), y = static_cast<int>(local.y / CELL_SIZE);
        if (x < KV_MetaSquad::COLUMNS && y < KV_MetaSquad::ROWS) return {s, x * KV_MetaSquad::ROWS + y};
    }
    return {-1, -1};
}

// ---- showing the army

void ArmyCreationScreen::__afterGetArmyInfo(int n) {
    DataPool& pool = DataPool::instance();
    if (!pool.gameProgress) pool.loadGameProgress();
    if (auto* image = dynamic_cast<engine::ImageView*>(queueName))
        image->loadTexture(ARMY_IMAGES[std::clamp(n, 1, 6) - 1]);
    // The choice is stored first because CurrentSelectedArmy below reads it back.
    pool.gameProgress->SetCurrentSelectedArmy(n);
    selectedUnit = new KV_MetaUnit(KV_MetaUnit::ID_EMPTY);
    // The RefPtr holds its own reference, so the one that came with new is given up here. The same
    // pattern recurs wherever selectedUnit is replaced.
    selectedUnit->release();
    army = pool.gameProgress->CurrentSelectedArmy();
    RefreshArmyTop();
    RefreshArmyBottom();
    ShowFreePoints();
}

UnitView* ArmyCreationScreen::makeListEntry(KV_MetaUnit* unit, int index) {
    UnitView* view = UnitView::create(unit->name, nullptr, 0);
    if (!view) return nullptr;
    view->setContentSize({ENTRY_SIZE, ENTRY_SIZE});
    view->setTag(index);
    dress(view, unit, listPlacing(UnitFigureKind::Of(unit)));
    view->SetIdle();
    auto* badge = engine::ImageView::create("ArmyAdjustUI/frame_topnum.png");
    badge->setContentSize({34, 26});
    badge->setAnchorPoint({0, 0.5f});
    badge->setPosition({71.112f, 88.89f});
    badge->setTag(BADGE_TAG);
    auto* count = engine::Text::create(std::to_string(unit->availableCount), "", 21.3336f);
    count->setAnchorPoint({0, 0});
    count->setPosition({7.1112f, 1.1852f});
    // The badge and the text inside it carry the same tag; dragStart looks up BADGE_TAG twice in a
    // row to get from the entry to its count.
    count->setTag(BADGE_TAG);
    badge->addChild(count);
    view->addChild(badge, 10);
    view->addTouchEventListener(
        [this, index](engine::Widget*, engine::TouchEventType t) { onListTouch(index, t); });
    return view;
}

// Rebuilds the strip from scratch. The raw pointers in listViews are dropped together with the
// items they point to, so nobody may keep a strip view across this call. listEntries holds counted
// references to the army's own unit types, which is why a change to availableCount there changes
// the army.
void ArmyCreationScreen::RefreshArmyTop() {
    if (!actorList || !army) return;
    actorList->removeAllItems();
    listViews.clear();
    listEntries.assign(army->GetUnitInventory().begin(), army->GetUnitInventory().end());
    for (std::size_t i = 0; i < listEntries.size(); ++i) {
        UnitView* view = makeListEntry(listEntries[i].get(), static_cast<int>(i));
        if (!view) continue;
        actorList->pushBackCustomItem(view);
        listViews.push_back(view);
    }
    actorList->refreshView();
}

// Brings the cell views in line with the army after a change to it. It leaves the strip and the
// free points alone, so callers that alter those refresh them separately.
void ArmyCreationScreen::RefreshArmyBottom() {
    if (!army) return;
    for (int s = 0; s < SQUADS; ++s) {
        KV_MetaSquad* squad = army->GetSquad(s + 1);
        if (!squad) continue;
        showSpeed(s);
        for (int c = 0; c < CELLS; ++c) {
            UnitView* view = cellViews[s * CELLS + c];
            if (!view) continue;
            KV_MetaUnit* cell = squad->GetCell(c);
            // An unchanged cell keeps its dressed figure.
            if (view->unit.get() != cell || !cell || cell->id < 0 || !view->GetValidArm())
                dress(view, cell, cellPlacing(UnitFigureKind::Of(cell)));
            // An id of 0 or more marks a real unit here; cells with a negative id show no idle
            // figure.
            if (cell && cell->id >= 0) view->SetIdle();
            // Lower figures stand in front.
            gridNode->reorderChild(view, 10000 - static_cast<int>(view->getPositionY()));
        }
    }
}

void ArmyCreationScreen::showSpeed(int s) {
    engine::Button* button = getSpeedButton(s);
    KV_MetaSquad* squad = army ? army->GetSquad(s + 1) : nullptr;
    // A squad without a speed leaves the button's present image in place. Below, the value is
    // clamped to the three images that exist.
    if (!button || !squad || !squad->GetSpeed()) return;
    const int value = std::clamp(squad->GetSpeed()->value, 0, 2);
    button->loadTextures(SPEED_IMAGES[value], SPEED_IMAGES[value], SPEED_IMAGES[value]);
}

void ArmyCreationScreen::ShowFreePoints() {
    // A negative balance is displayed as 0; the army's own figure is not altered.
    if (freePoints && army) freePoints->setString(std::to_string(std::max(0, army->GetFreePoints())));
}

void ArmyCreationScreen::ShowSquadFigures(bool on) {
    for (UnitView* view : cellViews)
        if (view) view->SetVisible(on);
}

// ---- touches

bool ArmyCreationScreen::onTouchBegan(const engine::Touch& touch) {
    // The widget listeners get no position with their event and read touchStart and touchNow
    // instead. That is why each of these overrides stores the location before passing the touch to
    // UILayer.
    touchStart = touchNow = touch.location;
    return UILayer::onTouchBegan(touch);
}

void ArmyCreationScreen::onTouchMoved(const engine::Touch& touch) {
    touchNow = touch.location;
    UILayer::onTouchMoved(touch);
}

void ArmyCreationScreen::onTouchEnded(const engine::Touch& touch) {
    touchNow = touch.location;
    UILayer::onTouchEnded(touch);
}

void ArmyCreationScreen::onTouchCancelled(const engine::Touch& touch) {
    touchNow = touch.location;
    UILayer::onTouchCancelled(touch);
}

void ArmyCreationScreen::cancelDragStart() {
    unschedule(kDragStartKey);
}

void ArmyCreationScreen::onListTouch(int index, engine::TouchEventType type) {
    // A move still waiting for its answer owns draggedView, selectedUnit and the origin and target
    // cells, so strip touches are ignored until changeArmyUnitPlaceCallBack clears the flag.
    // onCellTouch does the same.
    if (movePending || index < 0 || index >= static_cast<int>(listEntries.size())) return;
    switch (type) {
        case engine::TouchEventType::Began:
            if (draggedView) return;  // one finger carries a figure at a time
            touchFromList = true;
            touchedIndex = index;
            tap = true;
            fits = false;
            selectedUnit = new KV_MetaUnit(KV_MetaUnit::ID_EMPTY);
            selectedUnit->release();
            // A copy, so that the selection does not depend on the strip's entry; selectedType
            // later finds the army's own object again by its id.
            selectedUnit->Copy(*listEntries[index]);
            if (actorList) actorList->SetScrollBool(true);
            // The figure is picked up after the finger has stayed down for 0.3 seconds. Lifting it
            // earlier cancels the timer, and the touch may then count as a tap.
            scheduleOnce([this](float) { dragStart(); }, DRAG_DELAY, kDragStartKey);
            break;
        case engine::TouchEventType::Moved: {
            if (!touchFromList) return;
            const engine::Vec2 d = touchNow - touchStart;
            // Sideways travel alone cancels the pick-up, since that is the strip's scrolling
            // direction. With a limit of 100, a move of (120, 0) cancels it and is no tap; a move
            // of (0, 120) is no tap either but leaves the timer running.
            if (std::fabs(d.x) > TAP_DISTANCE) cancelDragStart();
            if (std::fabs(d.x) > TAP_DISTANCE || std::fabs(d.y) > TAP_DISTANCE) tap = false;
            followFinger(touchNow);
            break;
        }
        case engine::TouchEventType::Ended:
        case engine::TouchEventType::Canceled:
            if (!touchFromList) return;
            endTouch(touchNow);
            break;
    }
}

void ArmyCreationScreen::onCellTouch(int squad, int cell, engine::TouchEventType type) {
    if (movePending) return;
    switch (type) {
        case engine::TouchEventType::Began: {
            if (draggedView || !army) return;
            touchFromList = false;
            touchedSquad = squad;
            touchedCell = cell;
            // Cells know no tap: with this false, a release before the pick-up does nothing in
            // HandleDrop.
            tap = false;
            fits = false;
            KV_MetaSquad* s = army->GetSquad(squad + 1);
            KV_MetaUnit* content = s ? s->GetCell(cell) : nullptr;
            selectedUnit = new KV_MetaUnit(KV_MetaUnit::ID_EMPTY);
            selectedUnit->release();
            if (content) selectedUnit->Copy(*content);
            // An empty cell starts no timer. A covered cell does, because dragStart can follow it
            // to the unit that covers it.
            if (content && content->id != KV_MetaUnit::ID_EMPTY)
                scheduleOnce([this](float) { dragStart(); }, DRAG_DELAY, kDragStartKey);
            break;
        }
        case engine::TouchEventType::Moved:
            if (touchFromList) return;
            if (std::fabs(touchNow.x - touchStart.x) > TAP_DISTANCE) cancelDragStart();
            followFinger(touchNow);
            break;
        case engine::TouchEventType::Ended:
        case engine::TouchEventType::Canceled:
            if (touchFromList) return;
            endTouch(touchNow);
            break;
    }
}

// Takes the unit out of its place and creates the view that follows the finger. From the strip one
// piece is taken off the type's count; from a cell the unit leaves the local army. Neither step
// asks the server, so HandleDrop or the callback has to complete or undo it.
void ArmyCreationScreen::dragStart() {
    if (draggedView || !army) return;
    UnitView* from = nullptr;
    if (touchFromList) {
        KV_MetaUnit* type = getListView(touchedIndex) ? listEntries[touchedIndex].get() : nullptr;
        if (!type || type->availableCount <= 0) return;
        type->availableCount -= 1;
        // The count is written straight into the badge, because RefreshArmyTop would remove the
        // very entry the finger is on.
        if (engine::Node* badge = listViews[touchedIndex]->getChildByTag(BADGE_TAG))
            if (auto* count = dynamic_cast<engine::Text*>(badge->getChildByTag(BADGE_TAG)))
                count->setString(std::to_string(type->availableCount));
        from = listViews[touchedIndex];
        // An origin of -1 marks a unit that came from the strip. putBack, HandleDrop and the
        // request all go by it.
        originSquad = originCell = -1;
        if (actorList) actorList->SetScrollBool(false);
    } else {
        KV_MetaSquad* squad = army->GetSquad(touchedSquad + 1);
        KV_MetaUnit* cell = squad ? squad->GetCell(touchedCell) : nullptr;
        if (!cell || cell->id == KV_MetaUnit::ID_EMPTY) return;
        int anchor = touchedCell;
        if (cell->id == KV_MetaUnit::ID_COVERED) {
            auto* shadow = dynamic_cast<MetaShadow*>(cell);
            if (!shadow) return;
            // A unit larger than one cell can be grabbed at any cell it covers; the shadow names
            // the anchor cell, where the unit itself is stored.
            anchor = shadow->anchorIndex;
        }
        KV_MetaUnit* placed = squad->GetCell(anchor);
        if (!placed || placed->id < 0) return;
        // Replaces the copy made at touch-down, which is of the covering shadow when the finger
        // did not land on the anchor.
        selectedUnit->Copy(*placed);
        from = getCellView(touchedSquad, anchor);
        originSquad = touchedSquad;
        originCell = anchor;
        // The unit's cells are freed before the drag begins, so that it does not block itself when
        // it is moved by less than its own size.
        army->RemoveUnitFromArmy(KV_MetaSquad::GetPosInSquad(anchor), selectedUnit.get(), squad);
        RefreshArmyBottom();
        ShowFreePoints();
    }
    draggedView = UnitView::create(from ? from->name : selectedUnit->name, nullptr, 0);
    if (!draggedView) return;
    // The carried figure is drawn a tenth larger than the view it is taken from: a default strip
    // entry at 0.8889 becomes about 0.978.
    const float scale = (from ? from->GetArmScale() : 0.8889f) * 1.1f;
    Placing placing = touchFromList ? listPlacing(UnitFigureKind::Of(selectedUnit.get()))
                                    : cellPlacing(UnitFigureKind::Of(selectedUnit.get()));
    placing.scale = scale;
    draggedView->setContentSize({CELL_SIZE, CELL_SIZE});
    draggedView->setTouchEnabled(false);
    dress(draggedView, selectedUnit.get(), placing);
    draggedView->SetIdleWalk();
    addChild(draggedView, DRAGGED_Z_ORDER);
    // Half a cell is subtracted on both axes to centre the view on the finger: a touch at (400,
    // 300) puts its corner at (370.37, 270.37).
    draggedView->setPosition(touchStart - engine::Vec2(CELL_SIZE / 2, CELL_SIZE / 2));
}

void ArmyCreationScreen::followFinger(engine::Vec2 world) {
    if (!draggedView) return;
    draggedView->setPosition(world - engine::Vec2(CELL_SIZE / 2, CELL_SIZE / 2));
    // The old marks go first, since the finger may have left the grid and ShowHighLight only adds
    // marks.
    RemoveHighLight();
    const auto [s, c] = cellAt(world);
    fits = s >= 0 && ShowHighLight(s, c, draggedView);
}

bool ArmyCreationScreen::unitFitsAt(int squad, int cell, const KV_MetaUnit* unit) const {
    KV_MetaSquad* s = army ? army->GetSquad(squad + 1) : nullptr;
    return s && unit && unit->id >= 0 && s->CanAddUnit(KV_MetaSquad::GetPosInSquad(cell), unit);
}

bool ArmyCreationScreen::ShowHighLight(int squad, int cell, UnitView* dragged) {
    KV_MetaSquad* s = army ? army->GetSquad(squad + 1) : nullptr;
    KV_MetaUnit* unit = dragged ? dragged->unit.get() : nullptr;
    if (!s || !unit || unit->id < 0) return false;
    const GridPos anchor = KV_MetaSquad::GetPosInSquad(cell);
    const int w = unit->loadout->get_largeur(), h = unit->loadout->get_hauteur();
    std::vector<int> inside;
    bool free = true;
    for (int i = 0; i < w; ++i)
        for (int k = 0; k < h; ++k) {
            // The footprint grows from the anchor towards lower columns and higher rows. A 2 x 2
            // unit at cell 13, column 2 and row 1, covers cells 13, 14, 7 and 8.
            const int x = anchor.x - i, y = anchor.y + k;
            KV_MetaUnit* covered = s->GetCellAt(x, y);
            // A position outside the squad makes the unit not fit but has no view to mark, so just
            // the cells inside it are collected.
            if (!covered) {
                free = false;
                continue;
            }
            if (covered->id != KV_MetaUnit::ID_EMPTY) free = false;
            inside.push_back(x * KV_MetaSquad::ROWS + y);
        }
    // Marking waits until the whole footprint has been checked, because one occupied or outside
    // cell turns all the marks to the error colour.
    for (int c : inside) {
        UnitView* view = getCellView(squad, c);
        if (!view) continue;
        if (free)
            view->ShowDispoSquare();
        else
            view->ShowErrorSquare();
        markedCells.push_back(squad * CELLS + c);
    }
    return free;
}

void ArmyCreationScreen::RemoveHighLight() {
    for (int i : markedCells) {
        // No null check is needed: ShowHighLight records a cell after it has found its view.
        cellViews[i]->HideDispoSquare();
        cellViews[i]->HideErrorSquare();
    }
    markedCells.clear();
}

void ArmyCreationScreen::endTouch(engine::Vec2 world) {
    // The timer is stopped before anything else, so that no figure is picked up once the finger is
    // gone.
    cancelDragStart();
    const auto [s, c] = cellAt(world);
    RemoveHighLight();
    // The drop is judged where the finger leaves the glass.
    fits = draggedView && s >= 0 && unitFitsAt(s, c, draggedView->unit.get());
    HandleDrop(s, c);
    touchedIndex = touchedSquad = touchedCell = -1;
}

KV_MetaUnit* ArmyCreationScreen::selectedType() const {
    // The army's object is needed rather than the copy, because availableCount is kept on it and
    // AddUnitToArmy is given it. The result is null when the inventory has no type with that id.
    return army && selectedUnit ? army->GetInventoryUnit(selectedUnit->id) : nullptr;
}

void ArmyCreationScreen::returnToList() {
    // Makes good the piece taken off in dragStart, or credits a unit that has left its cell; the
    // strip is then rebuilt to show the new count.
    if (KV_MetaUnit* type = selectedType()) type->availableCount += 1;
    RefreshArmyTop();
    RefreshArmyBottom();
    ShowFreePoints();
}

// Undoes dragStart's removal from a cell. The strip's count is not touched, as dragStart did not
// change it for a placed unit; should the cell refuse the unit, it goes to the strip instead,
// where it is counted.
void ArmyCreationScreen::restoreAtOrigin() {
    KV_MetaSquad* squad = army ? army->GetSquad(originSquad + 1) : nullptr;
    KV_MetaUnit* type = selectedType();
    // The server still holds the unit at its own cell, which the drag freed.
    if (!squad || !type || !army->AddUnitToArmy(KV_MetaSquad::GetPosInSquad(originCell), type, squad)) {
        returnToList();
        return;
    }
    RefreshArmyBottom();
    ShowFreePoints();
}

void ArmyCreationScreen::putBack() {
    if (originSquad < 0)
        returnToList();
    else
        restoreAtOrigin();
}

void ArmyCreationScreen::removeDraggedView() {
    if (draggedView) draggedView->removeFromParent(true);
    draggedView = nullptr;
    if (actorList) actorList->SetScrollBool(true);
}

// Decides what a release means. A fitting drop is checked against points and space and then
// requested; without a carried figure it is at most a tap on the strip; a figure from the strip
// that does not fit returns there. A placed unit let go where it does not fit, on the grid or off
// it, is requested to leave the army.
void ArmyCreationScreen::HandleDrop(int s, int c) {
    UnitView* cellView = getCellView(s, c);
    KV_MetaSquad* squad = army ? army->GetSquad(s + 1) : nullptr;
    KV_MetaUnit* cell = squad ? squad->GetCell(c) : nullptr;
    if (fits && draggedView && cellView && cell &&
        (cell->id == KV_MetaUnit::ID_EMPTY || cell->id == KV_MetaUnit::ID_COVERED)) {
        KV_MetaUnit* type = selectedType();
        const int value = type ? type->loadout->get_Value() : 0;
        // With 120 points free, a unit worth 150 is refused here with a message and put back, and
        // no request is sent.
        if (!type || army->GetFreePoints() < value ||
            !army->CanAddUnitToArmy(KV_MetaSquad::GetPosInSquad(c), type, squad)) {
            if (type && army->GetFreePoints() < value)
                GeneralPopWindowLayer::showMessage(this, "ID_MSG_CANT_PUT_DOWN", true);
            putBack();
        } else if (s == originSquad && c == originCell) {
            // Letting go on the cell the unit came from changes nothing for the server, so it is
            // restored locally without a request.
            restoreAtOrigin();
        } else {
            sendMove(s, c);
            // Returning here skips removeDraggedView: the figure stays where it was dropped until
            // the answer arrives, and the callback removes it.
            return;
        }
    } else if (fits && draggedView) {
        putBack();
    } else if (!draggedView) {
        if (touchFromList && tap) EditUnit(selectedType());
    } else if (originSquad >= 0) {
        sendMove(-1, -1);
        return;
    } else {
        returnToList();
    }
    removeDraggedView();
    ShowFreePoints();
}

// Squad and cell go out counted from 0. An origin of -1 / -1 means the unit comes from the strip,
// and an end of -1 / -1 that it leaves the army.
void ArmyCreationScreen::sendMove(int endSquad, int endCell) {
    targetSquad = endSquad;
    targetCell = endCell;
    movePending = true;
    HTTPClient::instance()->setCallbackFunc(this, &ArmyCreationScreen::changeArmyUnitPlaceCallBack);
    ServerApi::send(ServerApi::changeArmyUnitPlace(army->id, selectedUnit->id, originSquad, originCell,
                                                   endSquad, endCell));
}

void ArmyCreationScreen::changeArmyUnitPlaceCallBack(const engine::PlistValue* answer) {
    movePending = false;
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) {
        putBack();
    } else if (targetSquad < 0) {
        // An accepted removal needs no change to the cells, because dragStart has already cleared
        // them; the unit just goes back into the strip's count.
        returnToList();
    } else {
        KV_MetaSquad* squad = army->GetSquad(targetSquad + 1);
        KV_MetaUnit* type = selectedType();
        if (!squad || !type || !army->AddUnitToArmy(KV_MetaSquad::GetPosInSquad(targetCell), type, squad)) {
            returnToList();
        } else {
            // Redrawing the cells is enough: for a unit from the strip, the count and its badge
            // were lowered when it was picked up.
            RefreshArmyBottom();
        }
    }
    removeDraggedView();
    ShowFreePoints();
}

// ---- buttons

void ArmyCreationScreen::onClickSpeed(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender || !army) return;
    playSound("SFX_ONCLICK");
    // The button's tag is the squad's number from 0, as set in buildCells.
    KV_MetaSquad* squad = army->GetSquad(sender->getTag() + 1);
    if (!squad) return;
    pendingSpeedSquad = sender->getTag();
    HTTPClient::instance()->setCallbackFunc(this, &ArmyCreationScreen::changeSquadSpeedCallBack);
    // The new speed is sent first; SwitchSpeed is applied to the squad in the callback, after the
    // server has agreed.
    ServerApi::send(ServerApi::changeSquadSpeed(army->id, pendingSpeedSquad, squad->PreSwitchSpeed()));
}

void ArmyCreationScreen::changeSquadSpeedCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    if (KV_MetaSquad* squad = army ? army->GetSquad(pendingSpeedSquad + 1) : nullptr) squad->SwitchSpeed();
    showSpeed(pendingSpeedSquad);
}

void ArmyCreationScreen::onClickReset(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !army) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    HTTPClient::instance()->setCallbackFunc(this, &ArmyCreationScreen::resetArmyCallBack);
    ServerApi::send(ServerApi::resetArmy(army->id));
}

void ArmyCreationScreen::resetArmyCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    // The placed units are credited to their types before ResetArmy, because this loop reads them
    // from the cells. The strip is rebuilt afterwards to show the raised counts.
    for (int s = 1; s <= SQUADS; ++s) {
        KV_MetaSquad* squad = army->GetSquad(s);
        for (int c = 0; squad && c < CELLS; ++c) {
            KV_MetaUnit* cell = squad->GetCell(c);
            if (!cell || cell->id < 1) continue;
            if (KV_MetaUnit* type = army->GetInventoryUnit(cell->id)) type->availableCount += 1;
        }
    }
    army->ResetArmy();
    RefreshArmyTop();
    RefreshArmyBottom();
    ShowFreePoints();
}

void ArmyCreationScreen::onClickQueue(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    DropDownBoxLayer* list = DropDownBoxLayer::create(
        this, [this](engine::Widget* w, engine::TouchEventType t) { onArmyChosen(w, t); });
    if (!list) return;
    const engine::Vec2 at = sender->convertToWorldSpace({sender->getContentSize().width / 2, 0});
    // The list opens 20 below the middle of the button's lower edge.
    list->ExternalSetData(at - engine::Vec2(0, DROP_DOWN_GAP), DropDownBoxLayer::KIND_ARMIES);
    std::array<std::string, DropDownBoxLayer::ENTRY_COUNT> images;
    // ENTRY_COUNT must not exceed the six images of ARMY_IMAGES, which is indexed without a check.
    for (int i = 0; i < DropDownBoxLayer::ENTRY_COUNT; ++i) images[i] = ARMY_IMAGES[i];
    list->SetupList(images);
    addChild(list, DropDownBoxLayer::Z_ORDER);
}

void ArmyCreationScreen::onArmyChosen(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    // The entries' tags count from 0 and the armies from 1, so tag 2 chooses army 3. A tag out of
    // range is clamped to the nearest entry.
    const int n = std::clamp(sender->getTag(), 0, 5) + 1;
    if (DataPool::instance().isArmyRequested(n)) {
        // An army that has already been fetched is shown from the local data; otherwise the
        // present army stays on screen until the answer comes.
        __afterGetArmyInfo(n);
        return;
    }
    pendingArmy = n;
    HTTPClient::instance()->setCallbackFunc(this, &ArmyCreationScreen::getArmyInfoCallBack);
    ServerApi::send(ServerApi::getArmyInfo({n}));
}

void ArmyCreationScreen::getArmyInfoCallBack(const engine::PlistValue* answer) {
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    const int n = pendingArmy;
    DataPool& pool = DataPool::instance();
    // The answer is keyed by the army's number written as text, so army 3 is found under "3".
    const std::string text = answer->textOf(std::to_string(n));
    if (!decodesAsArmy(text, n)) {
        // Nothing of a broken text enters the army; it is asked for again next time.
        std::fprintf(stderr, "army editor: the server's text of army %d is not an army; shown empty\n", n);
        __afterGetArmyInfo(n);
        return;
    }
    KV_MetaArmy* target = pool.gameProgress->getArmy(n);
    target->Decode(text);
    pool.gameProgress->CreateArmyInventory(n);
    // The mark is set after a successful decode, and from then on onArmyChosen shows this army
    // without asking the server.
    pool.setArmyRequested(n);
    __afterGetArmyInfo(n);
}

// Opens the unit editor on a new unit type marked ID_NEW rather than creating an army.
void ArmyCreationScreen::onClickCreateArmy(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !army) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    auto* fresh = new KV_MetaUnit(KV_MetaUnit::ID_NEW);
    engine::RefPtr<KV_MetaUnit> unit(fresh);
    // After this release the local RefPtr is the sole owner on this side; it keeps the unit alive
    // while the editor is created and lets go at the end of the method.
    fresh->release();
    if (UnitCreationScreen* editor = UnitCreationScreen::create(this, unit.get())) {
        // The figures are hidden only once the editor exists, so a failed creation leaves the
        // screen as it was.
        ShowSquadFigures(false);
        addChild(editor, UnitCreationScreen::Z_ORDER);
    }
}

void ArmyCreationScreen::EditUnit(KV_MetaUnit* unit) {
    // The null test covers a tap whose type selectedType could not find; the id test keeps the
    // negative marker units out of the editor.
    if (!unit || unit->id < 0 || !army || army->GetUnitInventory().empty()) return;
    if (UnitCreationScreen* editor = UnitCreationScreen::create(this, unit)) {
        ShowSquadFigures(false);
        addChild(editor, UnitCreationScreen::Z_ORDER);
    }
}
