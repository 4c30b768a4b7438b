#pragma once
// The unit editor, opened over the army editor to design a new unit type or to change or delete one.
// The player fills the five slots of a loadout from the army's free stock, within the slot locks the
// chosen pieces impose, and sees the unit's values; saving opens the confirmation layer, where the
// number of copies to build is chosen (each copy takes one of every piece from the stock) and the
// server is asked to build them. While the editor is open the edited type's pieces count as free.
#include <array>
#include <vector>

#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "engine/UILayer.h"
#include "screens/UnitSlotLocks.h"

namespace engine {
class Button;
class ImageView;
class Text;
class TextAtlas;
class Widget;
}  // namespace engine

class ArmyCreationScreen;
class KV_MetaArmy;
class KV_MetaUnit;
class MetaEquipement;
class ModelEquipement;
class UnitCreationList;
class UnitView;

class UnitCreationScreen : public engine::UILayer {
public:
    static constexpr int Z_ORDER = 3000;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float DRAG_DELAY = 0.3f;
    static constexpr float DRAG_DISTANCE = 100;
    static const char* const LOCK_IMAGE;

    // armyEditor may be null (tests, the equipment screen's own use); unit is copied.
    static UnitCreationScreen* create(ArmyCreationScreen* armyEditor, KV_MetaUnit* unit);
    ~UnitCreationScreen() override;

    // The slot's piece is equipped from the selected list item (or from item); true when it was.
    bool DropEquip(MetaEquipement* item);
    void LockSlot(const MetaEquipement* piece);
    // Takes the piece out of a slot (0 creature .. 4 special), lifting the locks it set.
    void Unequip(int slot);
    void UnloadAll();
    void RefreshList();
    void RefreshUnit();
    void SetTypeFilter(int value);
    void SetRarityFilter(int value);
    // Closes the editor; the edited type's pieces leave the free stock again unless it was saved or
    // deleted.
    void Close(bool saved);
    // After the server built the copies chosen in the confirmation layer.
    void afterSaved();

    void onClickSave(engine::Widget* sender, engine::TouchEventType type);
    void onClickDelete(engine::Widget* sender, engine::TouchEventType type);
    void onClickUnload(engine::Widget* sender, engine::TouchEventType type);
    void onClickUnloadAll(engine::Widget* sender, engine::TouchEventType type);
    void onClickClose(engine::Widget* sender, engine::TouchEventType type);
    void onClickSelectType(engine::Widget* sender, engine::TouchEventType type);
    void onClickSelectQuality(engine::Widget* sender, engine::TouchEventType type);
    void onItemTouch(engine::Widget* sender, engine::TouchEventType type);
    void onSlotTouch(engine::Widget* sender, engine::TouchEventType type);
    void deleteArmyUnitCallBack(const engine::PlistValue* answer);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

    KV_MetaUnit* getWorkingUnit() const { return working.get(); }
    KV_MetaUnit* getEditedUnit() const { return edited.get(); }
    KV_MetaArmy* getArmy() const { return army.get(); }
    ArmyCreationScreen* getArmyEditor() const { return armyEditor; }
    const std::vector<MetaEquipement*>& getItems() const { return items; }
    const std::vector<engine::Button*>& getListButtons() const { return listButtons; }
    const UnitSlotLocks& getLocks() const { return locks; }
    int getSelection() const { return selection; }
    void setSelection(int s) {
        selection = s;
        selectionFromList = s >= 0;
    }
    bool isClosing() const { return closing; }
    // The item of the list with this definition, or null.
    MetaEquipement* itemOf(int definitionId) const;

protected:
    UnitCreationScreen() = default;
    bool initWith(ArmyCreationScreen* armyEditor, KV_MetaUnit* unit);
    void onEnter() override;

private:
    void bindButtons(engine::Widget* root);
    void showDetails(const ModelEquipement* definition);
    void showSlots();
    void showValues();
    void armDrag();
    void dragMoved();
    void dragStart();
    void endDrag(engine::Vec2 world);
    bool insideDropArea(engine::Vec2 world) const;
    MetaEquipement* slotItem(int slot) const;
    // Puts the piece in the slot (null empties it).
    void setSlotItem(int slot, const MetaEquipement* item);

    ArmyCreationScreen* armyEditor = nullptr;  // the screen below, which holds this editor
    engine::RefPtr<KV_MetaUnit> edited;
    engine::RefPtr<KV_MetaUnit> working;
    engine::RefPtr<KV_MetaArmy> army;
    std::vector<MetaEquipement*> items;  // the army's own inventory items: quantities are live
    int selection = -1;
    bool selectionFromList = false;
    UnitSlotLocks locks;
    int typeFilter = 999, rarityFilter = 999;
    std::vector<engine::Button*> listButtons;
    engine::ImageView* draggedImage = nullptr;
    bool closing = false;
    bool stockTaken = false;  // the edited type's pieces went back to the stock at opening

    // The finger on a list item or slot icon.
    int touchedItem = -1, touchedSlot = -1;
    engine::Vec2 touchStart, touchNow;

    engine::Widget* root = nullptr;
    engine::Widget* panelLeft = nullptr;
    engine::Widget* panelRight = nullptr;
    engine::Widget* templateArmy = nullptr;
    UnitView* figure = nullptr;
    UnitCreationList* list = nullptr;
    std::array<engine::ImageView*, 5> slotIcons{};
    std::array<engine::Text*, 5> slotNames{};
};
