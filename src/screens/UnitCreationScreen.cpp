/*
 * Lets the player put together a unit type from pieces in five slots, by dragging or with buttons,
 * and then save or delete it. Edits go to a working copy; an equip or unequip changes its loadout
 * and the slot locks first, and RefreshUnit() then redraws the figure, slots and values from both.
 * While an existing type is open, its pieces are lent back to the army's stock. Close(false) takes
 * them out again, whereas Close(true) leaves the stock as it stands.
 */
#include "screens/UnitCreationScreen.h"

#include <cmath>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/ModelEquipement.h"
#include "engine/Armature.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseBackInOut.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "figures/UnitView.h"
#include "model/KV_GameProgress.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "screens/ArmyCreationScreen.h"
#include "screens/CreateComfirmLayer.h"
#include "screens/DropDownBoxLayer.h"
#include "screens/EquipmentFilter.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/KVUtilsNames.h"
#include "screens/KVUtilsPanel.h"
#include "screens/ScreenLayout.h"
#include "screens/UnitCreationList.h"
#include "screens/UnitFigureKind.h"

const char* const UnitCreationScreen::LOCK_IMAGE = "CreateComfirmUI/lock.png";

namespace {

// One key for the pick-up timer, so that the move and release handlers can cancel what armDrag()
// scheduled.
constexpr const char* kDragKey = "UnitCreationScreen.drag";
// Both tables are indexed by slot number, the same number that slotItem() and the locks take and
// that the icons carry as their tag.
const char* const kSlotIcons[5] = {"Image_SoldierSlot", "Image_WeaponSlot", "Image_ArmorSlot",
                                   "Image_ShieldSlot", "Image_MountsSlot"};
const char* const kSlotNames[5] = {"Label_Type", "Label_Weapon", "Label_Armor", "Label_Shield",
                                   "Label_Mounts"};

// Picture 12 becomes "12.png"; a missing definition or a number of 0 or less gives the placeholder
// picture.
std::string iconOf(const ModelEquipement* def) {
    return def && def->picture > 0 ? std::to_string(def->picture) + ".png" : std::string("NULL.png");
}

// Negative values are shown as 0. A missing root or label is skipped, so the callers need not
// check the layout.
void setNumber(engine::Widget* root, const char* name, int value) {
    if (auto* label = dynamic_cast<engine::TextAtlas*>(root ? root->findWidget(name) : nullptr))
        label->setString(std::to_string(std::max(0, value)));
}

}  // namespace

UnitCreationScreen* UnitCreationScreen::create(ArmyCreationScreen* editor, KV_MetaUnit* unit) {
    auto* screen = new UnitCreationScreen();
    if (screen->initWith(editor, unit)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

UnitCreationScreen::~UnitCreationScreen() {
    // The client holds this screen as the receiver of the delete answer; an answer arriving after
    // the screen is gone must not reach it.
    HTTPClient::instance()->cancelCallbacks(this);
}

// Fills the model side first and the widgets afterwards, because the first drawing reads the
// working copy, the items and the locks. Fails only when the base layer does or when no unit is
// given.
bool UnitCreationScreen::initWith(ArmyCreationScreen* editor, KV_MetaUnit* unit) {
    if (!UILayer::init() || !unit) return false;
    DataPool& pool = DataPool::instance();
    if (!pool.gameProgress) pool.loadGameProgress();
    armyEditor = editor;
    army = pool.gameProgress->CurrentSelectedArmy();
    working = new KV_MetaUnit(KV_MetaUnit::ID_NEW);
    // The member keeps its own reference, so the one that came with new is given up here and the
    // copy goes away with the screen.
    working->release();
    working->Copy(*unit);
    // An id below 0 marks a type that is not in the army yet: edited stays null, nothing is lent
    // to the stock and the delete button is disabled.
    if (unit->id >= 0) {
        edited = unit;
        // The type's own pieces are free to rebuild it with while the editor is open.
        army->ReturnUnitItems(unit);
        // Remembers the loan, so that Close() knows whether there is anything to take back.
        stockTaken = true;
        // With its pieces back in stock, the copy must not still count units as available or
        // built.
        working->availableCount = working->builtCount = 0;
    }
    // Creatures come first, then the other pieces. The order stays fixed while the screen lives,
    // because list tags, selection and touchedItem are indices into this vector.
    for (auto& item : army->creatureInventory) items.push_back(item.get());
    for (auto& item : army->otherInventory) items.push_back(item.get());

    root = ScreenLayout::load("CreateSoldierUI_1.ExportJson");
    // Without the layout the screen still counts as created, with its widget pointers null; the
    // drawing methods check for that.
    if (!root) return true;
    addWidget(root);
    panelLeft = root->findWidget("Panel_Left");
    panelRight = root->findWidget("Panel_Right");
    templateArmy = root->findWidget("Image_templateArmy");
    bindButtons(root);
    for (int s = 0; s < 5; ++s) {
        slotIcons[s] = dynamic_cast<engine::ImageView*>(root->findWidget(kSlotIcons[s]));
        slotNames[s] = dynamic_cast<engine::Text*>(root->findWidget(kSlotNames[s]));
        if (slotIcons[s]) {
            // onSlotTouch() reads the slot number back from this tag.
            slotIcons[s]->setTag(s);
            slotIcons[s]->setTouchEnabled(true);
            slotIcons[s]->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onSlotTouch(w, t); });
        }
    }
    if (engine::Widget* mark = root->findWidget("Image_ListMark")) {
        list = UnitCreationList::create();
        mark->addChild(list);
    }
    if (templateArmy) {
        figure = UnitView::create("template", nullptr, 0);
        if (figure) {
            figure->setTouchEnabled(false);
            // RefreshUnit() shifts the armature right by ARMATURE_OFFSET_X inside the view, so the
            // view is placed that much further left to bring the figure to the middle.
            figure->setPosition({templateArmy->getContentSize().width / 2 - UnitView::ARMATURE_OFFSET_X, 20});
            templateArmy->addChild(figure);
        }
    }
    // Must come before RefreshUnit(), which draws the lock pictures from this state.
    locks.LockFrom(working->loadout.get());
    RefreshUnit();
    RefreshList();
    showDetails(nullptr);
    return true;
}

// Connects the layout's buttons to member handlers. The helper returns the widget, or null if the
// layout lacks it, which lets the delete button be adjusted straight after binding.
void UnitCreationScreen::bindButtons(engine::Widget* layout) {
    auto bind = [this, layout](const char* name,
                               void (UnitCreationScreen::*handler)(engine::Widget*, engine::TouchEventType)) {
        engine::Widget* w = layout->findWidget(name);
        if (!w) return w;
        if (auto* b = dynamic_cast<engine::Button*>(w)) b->setPressedActionEnabled(true);
        w->addTouchEventListener(
            [this, handler](engine::Widget* s, engine::TouchEventType t) { (this->*handler)(s, t); });
        return w;
    };
    bind("Button_Save", &UnitCreationScreen::onClickSave);
    if (engine::Widget* del = bind("Button_Delete", &UnitCreationScreen::onClickDelete)) {
        del->setEnabled(edited != nullptr);
        del->setBright(edited != nullptr);
    }
    bind("Button_Unload", &UnitCreationScreen::onClickUnload);
    bind("Button_UnloadAll", &UnitCreationScreen::onClickUnloadAll);
    bind("Button_Close", &UnitCreationScreen::onClickClose);
    bind("Button_SelectType", &UnitCreationScreen::onClickSelectType);
    bind("Button_SelectQuality", &UnitCreationScreen::onClickSelectQuality);
}

void UnitCreationScreen::onEnter() {
    UILayer::onEnter();
    // The two halves slide in from their own sides.
    for (engine::Widget* p : {panelLeft, panelRight}) {
        if (!p) continue;
        const float w = p->getContentSize().width * (p == panelLeft ? 1 : -1);
        // Each half is first put one width outside and then moved back by the same amount. A left
        // panel 400 wide starts 400 further left and moves by +400; for the right one w is
        // negative, which reverses both steps.
        p->setPosition(p->getPosition() - engine::Vec2(w, 0));
        p->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(SLIDE_SECONDS, {w, 0})));
    }
}

MetaEquipement* UnitCreationScreen::itemOf(int definitionId) const {
    for (MetaEquipement* item : items)
        if (item->definition->id == definitionId) return item;
    return nullptr;
}

// An empty slot can show up as null or as a piece whose definition id is negative, and showSlots()
// and onSlotTouch() treat both as empty. A number outside the five slots gives null.
MetaEquipement* UnitCreationScreen::slotItem(int slot) const {
    MetaPlayerEquipement* l = working->loadout.get();
    switch (slot) {
        case UnitSlotLocks::CREATURE:
            return l->get_creatureEquip();
        case UnitSlotLocks::WEAPON:
            return l->get_weaponEquip();
        case UnitSlotLocks::ARMOR:
            return l->get_armorEquip();
        case UnitSlotLocks::SHIELD:
            return l->get_shieldEquip();
        case UnitSlotLocks::SPECIAL:
            return l->get_specialEquip();
        default:
            return nullptr;
    }
}

// Unlike slotItem(), an unknown number here ends in the special slot, so the slot must be checked
// beforehand. DropEquip() rejects negative slots, and Unequip() stops when slotItem() finds
// nothing.
void UnitCreationScreen::setSlotItem(int slot, const MetaEquipement* item) {
    MetaPlayerEquipement* l = working->loadout.get();
    switch (slot) {
        case UnitSlotLocks::CREATURE:
            l->set_creatureEquip(item);
            break;
        case UnitSlotLocks::WEAPON:
            l->set_weaponEquip(item);
            break;
        case UnitSlotLocks::ARMOR:
            l->set_armorEquip(item);
            break;
        case UnitSlotLocks::SHIELD:
            l->set_shieldEquip(item);
            break;
        default:
            l->set_specialEquip(item);
            break;
    }
}

// ---- drawing

void UnitCreationScreen::RefreshList() {
    if (!list) return;
    // Collects indices rather than pointers, since the list turns them into button tags. A
    // selection stays valid through a filter change for the same reason, even if its button is no
    // longer shown.
    std::vector<int> shown;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (EquipmentFilter::Shows(items[i]->definition.get(), typeFilter, rarityFilter))
            shown.push_back(static_cast<int>(i));
    // Passing false means this is not the collection: pieces with quantity 0 appear with name and
    // count, but disabled.
    listButtons = list->Fill(items, shown, false,
                             [this](engine::Widget* w, engine::TouchEventType t) { onItemTouch(w, t); });
}

// A lock outranks the slot's content: a locked slot shows the lock picture, no name, and takes no
// touches, so nothing can be dragged out of it.
void UnitCreationScreen::showSlots() {
    for (int s = 0; s < 5; ++s) {
        MetaEquipement* piece = slotItem(s);
        const bool locked = locks.IsLocked(s);
        if (slotIcons[s]) {
            slotIcons[s]->loadTexture(locked ? LOCK_IMAGE
                                             : iconOf(piece ? piece->definition.get() : nullptr));
            slotIcons[s]->setTouchEnabled(!locked);
            // dragStart() hides the icon of the slot being dragged from; this brings it back.
            slotIcons[s]->setVisible(true);
        }
        if (slotNames[s]) {
            if (locked || !piece || piece->definition->id < 0)
                slotNames[s]->setString("");
            else
                KVUtils::SetupName(piece->definition.get(), slotNames[s]);
        }
    }
}

void UnitCreationScreen::showValues() {
    MetaPlayerEquipement* l = working->loadout.get();
    setNumber(root, "AtlasLabel_UsedPoints", l->get_Value());
    setNumber(root, "AtlasLabel_LeftPoints", army->GetFreePoints());
    setNumber(root, "AtlasLabel_Cooling", l->get_reloadTime());
    setNumber(root, "AtlasLabel_Range", l->get_Range());
    setNumber(root, "AtlasLabel_Blood", l->get_Defense());
    int* attack = l->new_GetAtkStatesArry();
    int* resist = l->new_GetRssStatesArry();
    KVUtils::SetupPropertyPanel(root ? root->findWidget("Panel_Attack") : nullptr, attack);
    KVUtils::SetupPropertyPanel(root ? root->findWidget("Panel_Defense") : nullptr, resist);
    // Both arrays were allocated for this caller, so they are freed here, after the panels have
    // read them.
    delete[] attack;
    delete[] resist;
}

// The common last step of a loadout change. Loadout and locks must both be up to date before the
// call, since the slots are drawn from the two together.
void UnitCreationScreen::RefreshUnit() {
    if (figure) {
        // Comes before the armature is fetched, so that position, scale and walk apply to the
        // figure of the current loadout.
        figure->SetMetaUnit(working.get());
        if (engine::Armature* arm = figure->GetValidArm())
            arm->setPosition({UnitView::ARMATURE_OFFSET_X, UnitView::ARMATURE_OFFSET_Y});
        figure->SetArmScale(UnitFigureKind::EditorScale(working.get()));
        figure->SetIdleWalk();
    }
    showSlots();
    showValues();
}

// A null definition clears the panel: numbers and properties become 0 and the big icon gets an
// empty picture name. Touching an empty slot can lead here with null.
void UnitCreationScreen::showDetails(const ModelEquipement* def) {
    if (!root) return;
    if (auto* icon = dynamic_cast<engine::ImageView*>(root->findWidget("Image_bigIcon"))) {
        icon->loadTexture(def ? iconOf(def) : std::string());
        icon->setScale(2);
    }
    setNumber(root, "AtlasLabel_OneCooling", def ? def->get_reloadTime() : 0);
    setNumber(root, "AtlasLabel_OneRange", def ? def->range : 0);
    setNumber(root, "AtlasLabel_OneBlood", def ? def->defense : 0);
    setNumber(root, "AtlasLabel_OneUsedPoints", def ? def->value : 0);
    KVUtils::SetupNameAndDetails(def, dynamic_cast<engine::Text*>(root->findWidget("Label_NameAndQuality")),
                                 dynamic_cast<engine::Text*>(root->findWidget("Label_detailInfo")));
    // Starts at zero, so a piece without stats, or no piece, shows zeros instead of leftover
    // memory.
    int attack[KVUtils::PROPERTY_COUNT] = {}, resist[KVUtils::PROPERTY_COUNT] = {};
    if (def && def->stats)
        for (int i = 0; i < KVUtils::PROPERTY_COUNT; ++i) {
            // Attack ids start at 1 and resistance ids at 11, in the same order: i = 2 reads 3 for
            // attack and 13 for resistance.
            attack[i] = def->stats->valueOfId(i + 1);
            resist[i] = def->stats->valueOfId(i + 11);
        }
    KVUtils::SetupPropertyPanel(root->findWidget("Panel_OneAttack"), attack);
    KVUtils::SetupPropertyPanel(root->findWidget("Panel_OneDefense"), resist);
}

// ---- equipping

void UnitCreationScreen::LockSlot(const MetaEquipement* piece) {
    locks.LockSlot(piece, working->loadout.get());
}

// Puts a piece into the slot its type belongs to, replacing what was there. Returns false for no
// piece, a type without a slot, or a locked slot; only the first shows a message. The stock is not
// checked here: dragStart() and onClickUnload() turn away pieces with quantity 0 before they get
// this far.
bool UnitCreationScreen::DropEquip(MetaEquipement* item) {
    if (!item) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_EQUIP_SELECTED", true);
        return false;
    }
    const int slot = UnitSlotLocks::SlotOfType(item->definition->type);
    if (slot < 0 || locks.IsLocked(slot)) return false;
    playSound(KV_SfxFactory::GetEuipSoundId());
    // The piece goes in before the locks are worked out, because they are given the loadout as
    // well; the redraw comes last and shows both.
    setSlotItem(slot, item);
    LockSlot(item);
    RefreshUnit();
    return true;
}

void UnitCreationScreen::Unequip(int slot) {
    MetaEquipement* piece = slotItem(slot);
    if (!piece) return;
    // The locks are told while the piece is still in the loadout, before the slot lets go of it.
    locks.Unequipped(piece);
    setSlotItem(slot, nullptr);
    RefreshUnit();
}

// Frees the locks and empties the slots directly instead of calling Unequip() five times, so the
// unit is redrawn once.
void UnitCreationScreen::UnloadAll() {
    locks.UnlockAll();
    MetaPlayerEquipement* l = working->loadout.get();
    l->set_creatureEquip(nullptr);
    l->set_weaponEquip(nullptr);
    l->set_armorEquip(nullptr);
    l->set_shieldEquip(nullptr);
    l->set_specialEquip(nullptr);
    RefreshUnit();
}

void UnitCreationScreen::SetTypeFilter(int value) {
    // Choosing the same value again keeps the present rows; a rebuild would throw away the buttons
    // and their highlight.
    if (value == typeFilter) return;
    typeFilter = value;
    RefreshList();
}

void UnitCreationScreen::SetRarityFilter(int value) {
    if (value == rarityFilter) return;
    rarityFilter = value;
    RefreshList();
}

// ---- touches

bool UnitCreationScreen::onTouchBegan(const engine::Touch& touch) {
    // Stored before the base class handles the touch, because the item and slot listeners get no
    // coordinates and read these two members instead.
    touchStart = touchNow = touch.location;
    return UILayer::onTouchBegan(touch);
}
void UnitCreationScreen::onTouchMoved(const engine::Touch& touch) {
    touchNow = touch.location;
    UILayer::onTouchMoved(touch);
}
void UnitCreationScreen::onTouchEnded(const engine::Touch& touch) {
    touchNow = touch.location;
    UILayer::onTouchEnded(touch);
}
void UnitCreationScreen::onTouchCancelled(const engine::Touch& touch) {
    touchNow = touch.location;
    UILayer::onTouchCancelled(touch);
}

// A piece held still for a moment is picked up; a finger that scrolls the list first drops the
// pick-up, and a piece picked up follows the finger.
void UnitCreationScreen::armDrag() {
    scheduleOnce([this](float) { dragStart(); }, DRAG_DELAY, kDragKey);
}

void UnitCreationScreen::dragMoved() {
    // Only vertical travel cancels the waiting pick-up, as that is what scrolls the list; a
    // sideways move lets the timer run on. Once the image exists the drag goes on however far the
    // finger travels.
    if (std::fabs(touchNow.y - touchStart.y) > DRAG_DISTANCE && !draggedImage) unschedule(kDragKey);
    // The image is a child of this screen, so the world position has to be converted to its space.
    if (draggedImage) draggedImage->setPosition(convertToNodeSpace(touchNow));
}

// Drives selection and dragging for the list buttons: a press selects the piece and arms the
// pick-up, moves steer it, and a release or cancel ends it. Ignored while the screen is closing,
// and for a tag outside items.
void UnitCreationScreen::onItemTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (closing || !sender) return;
    const int index = sender->getTag();
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    switch (type) {
        case engine::TouchEventType::Began:
            touchedItem = index;
            // At most one of touchedItem and touchedSlot is set; dragStart() and endDrag() tell
            // from them where the piece comes from.
            touchedSlot = -1;
            showDetails(items[index]->definition.get());
            playSound(KV_SfxFactory::GetOKSoundId());
            setSelection(index);
            if (list) list->SetScrollBool(true);
            armDrag();
            break;
        case engine::TouchEventType::Moved:
            dragMoved();
            break;
        case engine::TouchEventType::Ended:
        case engine::TouchEventType::Canceled:
            // A tap shorter than DRAG_DELAY must not leave a timer that would create an image
            // after the finger is gone.
            unschedule(kDragKey);
            UnitCreationList::Highlight(listButtons, dynamic_cast<engine::Button*>(sender));
            // Runs before touchedItem is reset, since endDrag() needs it to find the piece.
            endDrag(touchNow);
            touchedItem = -1;
            break;
    }
}

void UnitCreationScreen::onSlotTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (closing || !sender) return;
    const int slot = sender->getTag();
    MetaEquipement* piece = slotItem(slot);
    switch (type) {
        case engine::TouchEventType::Began:
            touchedSlot = slot;
            touchedItem = -1;
            showDetails(piece ? piece->definition.get() : nullptr);
            // Slot numbers and item indices share this member: 2 may mean the third slot or the
            // third item. The flag beside it says which, and onClickUnload() relies on it.
            selection = slot;
            selectionFromList = false;
            // An empty slot can be touched to clear the details, but there is nothing to pick up
            // from it.
            if (piece && piece->definition->id >= 0) armDrag();
            break;
        case engine::TouchEventType::Moved:
            dragMoved();
            break;
        case engine::TouchEventType::Ended:
        case engine::TouchEventType::Canceled:
            unschedule(kDragKey);
            endDrag(touchNow);
            touchedSlot = -1;
            break;
    }
}

// Runs when the finger has rested for DRAG_DELAY. Creates the image that follows the finger; the
// loadout does not change until endDrag(), so a drag can still come to nothing.
void UnitCreationScreen::dragStart() {
    if (draggedImage) return;
    const ModelEquipement* def = nullptr;
    if (touchedItem >= 0) {
        // A piece that is out of stock cannot be picked up.
        if (items[touchedItem]->quantity <= 0) return;
        def = items[touchedItem]->definition.get();
        // From here on the finger carries the piece, so the list must not take its moves for
        // scrolling; endDrag() switches it back on.
        if (list) list->SetScrollBool(false);
    } else if (touchedSlot >= 0) {
        MetaEquipement* piece = slotItem(touchedSlot);
        if (!piece) return;
        def = piece->definition.get();
        // The piece seems to leave its slot, though it is still equipped until it is dropped
        // elsewhere.
        if (slotIcons[touchedSlot]) slotIcons[touchedSlot]->setVisible(false);
    } else {
        return;
    }
    draggedImage = engine::ImageView::create(iconOf(def));
    draggedImage->setContentSize({48, 48});
    draggedImage->setPosition(convertToNodeSpace(touchNow));
    addChild(draggedImage, 100);
}

// Accepts a point in either of the two drop panels. The lower and left edges belong to the area,
// the upper and right ones do not: with a width of 300, x = 0 is inside and x = 300 is outside.
bool UnitCreationScreen::insideDropArea(engine::Vec2 world) const {
    for (const char* name : {"Panel_JudgePhoto", "Panel_JudgeOther"}) {
        engine::Widget* area = root ? root->findWidget(name) : nullptr;
        if (!area) continue;
        const engine::Vec2 p = area->convertToNodeSpace(world);
        const engine::Size s = area->getContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height) return true;
    }
    return false;
}

void UnitCreationScreen::endDrag(engine::Vec2 world) {
    // Done on a release without a drag too, so the list cannot be left unable to scroll.
    if (list) list->SetScrollBool(true);
    if (!draggedImage) return;
    draggedImage->removeFromParent(true);
    draggedImage = nullptr;
    if (touchedItem >= 0) {
        // A list piece dropped outside the panels changes nothing.
        if (insideDropArea(world)) DropEquip(items[touchedItem]);
        return;
    }
    if (touchedSlot < 0) return;
    engine::Widget* icon = slotIcons[touchedSlot];
    // A slot piece let go over its own icon stays on; anywhere else, including the drop panels, it
    // is taken off. Without an icon to compare with, it counts as dropped elsewhere.
    bool home = false;
    if (icon) {
        const engine::Vec2 p = icon->convertToNodeSpace(world);
        const engine::Size s = icon->getContentSize();
        home = p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
    }
    // Both branches redraw the slots, which makes the icon hidden by dragStart() visible again.
    if (home)
        showSlots();
    else
        Unequip(touchedSlot);
}

// ---- buttons

void UnitCreationScreen::onClickUnload(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    // A selection made on a slot icon names a slot, not a list item: there is nothing to put on.
    if (selection < 0 || !selectionFromList || selection >= static_cast<int>(items.size())) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_EQUIP", true);
        return;
    }
    if (items[selection]->quantity <= 0) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_EQUIP_NOT_ENOUGH", true);
        return;
    }
    DropEquip(items[selection]);
}

void UnitCreationScreen::onClickUnloadAll(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    UnloadAll();
}

// Refuses a unit without pieces first and one without a creature second, so that each gets its own
// message. Nothing is sent from here: the confirm layer receives the working copy and the locks,
// and this screen stays open beneath it.
void UnitCreationScreen::onClickSave(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    bool anyPiece = false;
    // A piece with a negative definition id only stands for an empty slot and does not count.
    for (int s = 0; s < 5; ++s)
        if (MetaEquipement* piece = slotItem(s); piece && piece->definition->id >= 0) anyPiece = true;
    if (!anyPiece) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_EQUIP", true);
        return;
    }
    if (slotItem(UnitSlotLocks::CREATURE)->definition->id < 0) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_NO_CREATURE", true);
        return;
    }
    if (CreateComfirmLayer* layer = CreateComfirmLayer::create(this, working.get(), locks))
        addChild(layer, 200);
}

void UnitCreationScreen::onClickDelete(engine::Widget*, engine::TouchEventType type) {
    // A new type has nothing to delete on the server, so edited is null and the tap is ignored.
    if (type != engine::TouchEventType::Ended || closing || !edited) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    // The receiver is set before the request goes out. The army stays as it is until the answer
    // arrives.
    HTTPClient::instance()->setCallbackFunc(this, &UnitCreationScreen::deleteArmyUnitCallBack);
    ServerApi::send(ServerApi::deleteArmyUnit(army->id, edited->id));
}

void UnitCreationScreen::deleteArmyUnitCallBack(const engine::PlistValue* answer) {
    // If the server refuses, the type stays in the army and the editor stays open with the changes
    // made so far.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    // Taken out of the army's line-up before it leaves the inventory. The army editor is refreshed
    // after both, so that it draws the final state.
    army->ReturnUnitFromArmy(edited.get());
    army->RemoveUnitFromInventory(edited.get());
    if (armyEditor) {
        armyEditor->RefreshArmyTop();
        armyEditor->RefreshArmyBottom();
        armyEditor->ShowFreePoints();
    }
    // True although nothing was saved: the type is gone, so its pieces must stay in the stock and
    // not be taken out again.
    Close(true);
}

// Refreshes the army editor before closing. Close(true) then skips the removal of the old pieces,
// which belongs to leaving without saving.
void UnitCreationScreen::afterSaved() {
    if (armyEditor) {
        armyEditor->RefreshArmyTop();
        armyEditor->RefreshArmyBottom();
        armyEditor->ShowFreePoints();
    }
    Close(true);
}

void UnitCreationScreen::onClickClose(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    Close(false);
}

// Ends the editor once: settles the stock at once, then slides the panels out and removes the
// screen. The closing flag makes a second call return, and the touch and button handlers check it
// too, so taps during the slide do nothing.
void UnitCreationScreen::Close(bool saved) {
    if (closing) return;
    closing = true;
    HTTPClient::instance()->cancelCallbacks(this);
    // Undoes the ReturnUnitItems() of initWith(), as the type goes on existing unchanged with its
    // own pieces.
    if (stockTaken && !saved) army->RemoveUnitItems(edited.get());
    stockTaken = false;
    auto finish = [this] {
        // Copied to a local first, because removing the screen from its parent may destroy it, and
        // its members must not be read after that.
        ArmyCreationScreen* editor = armyEditor;
        removeFromParent(true);
        if (editor) editor->ShowSquadFigures(true);
    };
    // Actions do not advance on a screen that is not running, and without panels there is nothing
    // to slide, so it finishes at once.
    if (!isRunning() || (!panelLeft && !panelRight)) {
        finish();
        return;
    }
    for (engine::Widget* p : {panelLeft, panelRight}) {
        if (!p) continue;
        // The signs are the reverse of those in onEnter(): the left half leaves to the left, the
        // right half to the right.
        const float w = p->getContentSize().width * (p == panelLeft ? -1 : 1);
        p->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(SLIDE_SECONDS, {w, 0})));
    }
    // The wait is as long as the slide, so the screen is removed when the panels have gone out.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(SLIDE_SECONDS), engine::CallFunc::create(finish)}));
}

// Both filter buttons open the same kind of box; the flag tells type from rarity, and the choice
// comes back through the callback, which rebuilds the list only if the value changed.
void UnitCreationScreen::onClickSelectType(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    DropDownBoxLayer::openFilter(this, sender, true, [this](int value) { SetTypeFilter(value); });
}

void UnitCreationScreen::onClickSelectQuality(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    DropDownBoxLayer::openFilter(this, sender, false, [this](int value) { SetRarityFilter(value); });
}
