/*
 * Chooses how many copies of a designed unit to build, working on its own KV_MetaUnit filled from
 * the editor's, so the counts set here are not the editor's. availableCount holds the number
 * chosen, and builtCount is set to the copies concerned before their pieces are taken or returned.
 * Plus and minus change the army's stock first, then the count, then redraw this layer and the
 * editor's list. Finish sends a request whose answer handler puts the unit into the army. A
 * successful answer and a cancel both end in slideOut, which sets closing so that the click
 * handlers ignore further touches.
 */
#include "screens/CreateComfirmLayer.h"

#include "app/KV_SfxFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "definitions/ModelEquipement.h"
#include "engine/Armature.h"
#include "engine/Button.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseBackInOut.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "model/KVUtilsUnits.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "figures/UnitView.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/KVUtilsNames.h"
#include "screens/ScreenLayout.h"
#include "screens/UnitCreationScreen.h"
#include "screens/UnitFigureKind.h"

namespace {

// These tables run parallel, indexed by editor slot: index 2 names the armour widgets and index 3
// the shield widgets. kLoadoutSlot swaps just those two, so editor slot 2 reads loadout slot 3.
// Reordering one table alone would pair a stock number or name with the wrong icon.
const char* const kSlotIcons[5] = {"Image_SoldierSlot", "Image_WeaponSlot", "Image_ArmorSlot",
                                   "Image_ShieldSlot", "Image_MountsSlot"};
const char* const kSlotNames[5] = {"Label_Type", "Label_Weapon", "Label_Armor", "Label_Shield",
                                   "Label_Mounts"};
const char* const kStocks[5] = {"AtlasLabel_TypeNum", "AtlasLabel_WeaponNum", "AtlasLabel_ArmorNum",
                                "AtlasLabel_ShieldNum", "AtlasLabel_MountsNum"};
// The loadout's slot (creature, weapon, shield, armour, special) of each editor slot.
constexpr int kLoadoutSlot[5] = {0, 1, 3, 2, 4};
const char* const kFrames[5] = {"Image_FrameType", "Image_FrameWeapon", "Image_FrameArmor",
                                "Image_FrameShield", "Image_FrameMounts"};

}  // namespace

CreateComfirmLayer* CreateComfirmLayer::create(UnitCreationScreen* editor, KV_MetaUnit* unit,
                                               const UnitSlotLocks& locks) {
    // A layer that fails initWith has not been autoreleased yet, so it is deleted directly; after
    // autorelease the pool owns that reference and a delete would free it twice.
    auto* layer = new CreateComfirmLayer();
    if (layer->initWith(editor, unit, locks)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The layer can be destroyed without passing through slideOut, so the callback registered under
// this pointer is dropped here too.
CreateComfirmLayer::~CreateComfirmLayer() {
    HTTPClient::instance()->cancelCallbacks(this);
}

bool CreateComfirmLayer::initWith(UnitCreationScreen* owner, KV_MetaUnit* shown,
                                  const UnitSlotLocks& slotLocks) {
    if (!UILayer::init() || !owner || !shown) return false;
    editor = owner;
    army = owner->getArmy();
    locks = slotLocks;
    // The RefPtr takes its own reference on assignment, so release drops only the one that came
    // with new. Releasing before the assignment would destroy the unit.
    unit = new KV_MetaUnit(KV_MetaUnit::ID_NEW);
    unit->release();
    unit->Copy(*shown);
    // Counts copied from the shown unit would pass for copies chosen here, though no pieces have
    // been taken for them. Both start at 0 so that cancel returns only what plus took.
    unit->availableCount = 0;
    unit->builtCount = 0;
    root = ScreenLayout::load("CreateComfirmUI_1.ExportJson");
    // A missing layout still gives a valid layer: refresh and onEnter stop at the null root or
    // panel, and slideOut removes the layer without an animation.
    if (!root) return true;
    addWidget(root);
    panel = root->findWidget("Panel_CreateComfirm");
    auto bind = [this](const char* name,
                       void (CreateComfirmLayer::*handler)(engine::Widget*, engine::TouchEventType)) {
        engine::Widget* w = root->findWidget(name);
        if (!w) return;
        if (auto* b = dynamic_cast<engine::Button*>(w)) b->setPressedActionEnabled(true);
        w->addTouchEventListener(
            [this, handler](engine::Widget* s, engine::TouchEventType t) { (this->*handler)(s, t); });
    };
    bind("Button_Plus", &CreateComfirmLayer::onClickPlus);
    bind("Button_Minus", &CreateComfirmLayer::onClickMinus);
    bind("Button_Finish", &CreateComfirmLayer::onClickFinish);
    bind("Button_Cancel", &CreateComfirmLayer::onClickCancel);
    if (engine::Widget* holder = root->findWidget("Image_templateArmy")) {
        figure = UnitView::create("template", nullptr, 0);
        if (figure) {
            figure->setTouchEnabled(false);
            // The horizontal offsets cancel out: the figure stands ARMATURE_OFFSET_X left of the
            // holder's middle and its armature the same distance to the right inside it. In a
            // holder 200 wide the armature's origin lands at x 100.
            figure->setPosition({holder->getContentSize().width / 2 - UnitView::ARMATURE_OFFSET_X, 16});
            holder->addChild(figure);
            figure->SetMetaUnit(unit.get());
            if (engine::Armature* arm = figure->GetValidArm())
                arm->setPosition({UnitView::ARMATURE_OFFSET_X, UnitView::ARMATURE_OFFSET_Y});
            figure->SetArmScale(UnitFigureKind::EditorScale(unit.get()));
            figure->SetIdleWalk();
        }
    }
    // A locked slot gets the lock picture, no name and no frame. An open slot without a definition
    // gets NULL.png and an empty name, while picture number 120 would load 120.png.
    for (int s = 0; s < 5; ++s) {
        const bool locked = locks.IsLocked(s);
        const ModelEquipement* def = unit->loadout->definitionAt(kLoadoutSlot[s]);
        if (auto* icon = dynamic_cast<engine::ImageView*>(root->findWidget(kSlotIcons[s]))) {
            icon->loadTexture(
                locked ? UnitCreationScreen::LOCK_IMAGE
                       : (def && def->picture > 0 ? std::to_string(def->picture) + ".png" : "NULL.png"));
            icon->setTouchEnabled(false);
        }
        if (auto* name = dynamic_cast<engine::Text*>(root->findWidget(kSlotNames[s]))) {
            if (locked || !def || def->id < 0)
                name->setString("");
            else
                KVUtils::SetupName(def, name);
        }
        if (engine::Widget* frame = root->findWidget(kFrames[s])) frame->setVisible(!locked);
    }
    refresh();
    return true;
}

void CreateComfirmLayer::onEnter() {
    UILayer::onEnter();
    if (!panel) return;
    const float h = engine::Director::instance().getWinSize().height;
    // The panel is lifted by one window height and then moved down by the same amount, so it ends
    // where the layout put it. With a height of 640, a panel at y 100 starts at 740 and returns to
    // 100.
    panel->setPosition(panel->getPosition() + engine::Vec2(0, h));
    panel->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(SLIDE_SECONDS, {0, -h})));
}

int CreateComfirmLayer::definitionAt(int slot) const {
    const ModelEquipement* def = unit->loadout->definitionAt(kLoadoutSlot[slot]);
    return def ? def->id : -1;
}

int CreateComfirmLayer::stockOf(int slot) const {
    // A slot without a definition gives -1, which skips the editor's lookup; a definition the
    // editor has no item for also counts as 0.
    const int id = definitionAt(slot);
    MetaEquipement* item = id >= 0 ? editor->itemOf(id) : nullptr;
    return item ? item->quantity : 0;
}

int CreateComfirmLayer::getCount() const {
    return unit->availableCount;
}

void CreateComfirmLayer::refresh() {
    if (!root) return;
    auto number = [this](const char* name, int value, bool shown = true) {
        if (auto* label = dynamic_cast<engine::TextAtlas*>(root->findWidget(name))) {
            label->setString(std::to_string(std::max(0, value)));
            label->setVisible(shown);
        }
    };
    number("AtlasLabel_Num", unit->availableCount);
    for (int s = 0; s < 5; ++s) number(kStocks[s], stockOf(s), !locks.IsLocked(s));
    number("AtlasLabel_UsedPoints", unit->loadout->get_Value());
    number("AtlasLabel_LeftPoints", army->GetFreePoints());
}

void CreateComfirmLayer::onClickPlus(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    if (unit->availableCount >= MAX_COUNT) return;
    // All five slots are tested before anything is taken, so a copy is never started with a piece
    // short. Empty slots do not block. With 3 creatures and 1 weapon in stock, the first press
    // succeeds and the second stops at the weapon.
    for (int s = 0; s < 5; ++s)
        if (definitionAt(s) >= 0 && stockOf(s) <= 0) return;
    unit->builtCount = 1;
    army->RemoveUnitItems(unit.get());
    unit->availableCount += 1;
    refresh();
    editor->RefreshList();
}

void CreateComfirmLayer::onClickMinus(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    if (unit->availableCount <= 0) return;
    unit->builtCount = 1;
    army->ReturnUnitItems(unit.get());
    unit->availableCount -= 1;
    refresh();
    editor->RefreshList();
}

void CreateComfirmLayer::onClickFinish(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    if (unit->availableCount <= 0) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_UNIT_QUANTITY_ZERO", true);
        return;
    }
    // An id of 0 or more is kept; a negative one means the unit has none yet, so one is picked
    // against the army's inventory.
    const int unitId = unit->id >= 0 ? unit->id : KVUtils::GetAnIdThatNotUsed(army->GetUnitInventory());
    // The braces fill PartInfo by position, and this order, with armour before weapon, differs
    // from both the editor's slots and the loadout's. An empty slot is sent as -1.
    ServerApi::PartInfo parts{definitionAt(UnitSlotLocks::CREATURE), definitionAt(UnitSlotLocks::ARMOR),
                              definitionAt(UnitSlotLocks::WEAPON), definitionAt(UnitSlotLocks::SHIELD),
                              definitionAt(UnitSlotLocks::SPECIAL)};
    HTTPClient::instance()->setCallbackFunc(this, &CreateComfirmLayer::createArmyUnitCallBack);
    ServerApi::send(
        ServerApi::createArmyUnit(army->id, unitId, unit->availableCount, parts, unit->loadout->get_Value()));
}

void CreateComfirmLayer::createArmyUnitCallBack(const engine::PlistValue* answer) {
    // Refused or unanswered: the chosen copies stay chosen, their pieces out of the stock, until the
    // player tries again or cancels.
    if (GeneralPopWindowLayer::showAnswerFailure(this, answer)) return;
    success = true;
    unit->builtCount = unit->availableCount;
    // When an existing unit was edited, its old form leaves the army first, and the copy takes
    // over the old id before RefreshInventoryUnitAt is called with it. Without an edited unit the
    // copy is added as a further entry.
    if (KV_MetaUnit* old = editor->getEditedUnit()) {
        army->ReturnUnitFromArmy(old);
        unit->id = old->id;
        army->RefreshInventoryUnitAt(unit.get());
    } else {
        army->AddInventoryUnit(unit.get());
    }
    slideOut(true);
}

void CreateComfirmLayer::onClickCancel(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || closing) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    // Pieces were taken press by press but go back in one call: with 4 copies chosen, builtCount
    // becomes 4 for it, then both counts drop to 0. With none chosen the stock is left alone.
    if (unit->availableCount > 0) {
        unit->builtCount = unit->availableCount;
        army->ReturnUnitItems(unit.get());
        unit->availableCount = unit->builtCount = 0;
        editor->RefreshList();
    }
    slideOut(false);
}

void CreateComfirmLayer::slideOut(bool thenCloseEditor) {
    closing = true;
    HTTPClient::instance()->cancelCallbacks(this);
    UnitCreationScreen* owner = editor;
    // Removal can destroy this layer, so the editor's pointer and the flag are copied into the
    // closure, and no field is read after removeFromParent.
    auto done = [this, owner, thenCloseEditor] {
        removeFromParent(true);
        if (thenCloseEditor) owner->afterSaved();
    };
    // Actions do not advance on a layer that is not running, so waiting for the slide would leave
    // the layer in place; it is finished at once instead.
    if (!panel || !isRunning()) {
        done();
        return;
    }
    const float h = engine::Director::instance().getWinSize().height;
    panel->runAction(engine::Sequence::create(
        {engine::EaseBackInOut::create(engine::MoveBy::create(SLIDE_SECONDS, {0, h})),
         engine::CallFunc::create(done)}));
}
