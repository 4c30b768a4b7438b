// The unit editor and its confirmation: slot locks, the stock the copies take, what is sent to the
// game server and what the army holds after its answer.
#include "ArmyEditorFixture.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "figures/UnitView.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "screens/CreateComfirmLayer.h"
#include "screens/UnitCreationScreen.h"

namespace {

// Army 1 without unit types, its stock: human recruits, a field cannon (six cells), a short bow,
// arming swords, bucklers, leather jerkins and a horse.
const char* const kEmptyArmy =
    "1[A]0[A]Training Army[A]0[A]1[S]12[S]0[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1["
    "S]-1[S]-1[S]-1[S]-1[S]-1[S][A]2[S]9[S]0[S][A]3[S]6[S]0[S][A]4[S]3[S]0[S][A]5[S]0[S]0[S]";
const char* const kStock = "7[C]5[M]1001[C]2[M]1005[C]3[M]2048[C]4[M]2041[C]4[M]3112[C]2[M]4151[C]1[M]5221";

const std::string kOk = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>";

}  // namespace

class UnitEditorTest : public ArmyEditorTest {
protected:
    UnitCreationScreen* openUnitEditor(KV_MetaUnit* unit = nullptr) {
        openEditor();
        engine::RefPtr<KV_MetaUnit> fresh = engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_NEW));
        unitEditor = UnitCreationScreen::create(editor, unit ? unit : fresh.get());
        editor->addChild(unitEditor, UnitCreationScreen::Z_ORDER);
        step(40);
        return unitEditor;
    }
    MetaEquipement* item(int id) { return unitEditor->itemOf(id); }
    int slotDefinition(int loadoutSlot) {
        const ModelEquipement* def = unitEditor->getWorkingUnit()->loadout->definitionAt(loadoutSlot);
        return def ? def->id : -1;
    }
    CreateComfirmLayer* confirmation() {
        for (engine::Node* child : unitEditor->getChildren())
            if (auto* c = dynamic_cast<CreateComfirmLayer*>(child)) return c;
        return nullptr;
    }
    void press(engine::Node* layer, const char* button) {
        auto* ui = dynamic_cast<engine::UILayer*>(layer);
        engine::Widget* w = ui ? ui->getWidgetByName(button) : nullptr;
        ASSERT_NE(w, nullptr) << button;
        const engine::Size s = w->getContentSize();
        tap(w->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    int stock(int id) {
        for (const auto* inventory : {&army()->creatureInventory, &army()->otherInventory})
            for (const auto& i : *inventory)
                if (i->definition->id == id) return i->quantity;
        return 0;
    }
    KV_MetaArmy* army() { return DataPool::instance().gameProgress->getArmy(1); }

    UnitCreationScreen* unitEditor = nullptr;
};

TEST_F(UnitEditorTest, SlotLocksFollowThePiecesPutOn) {
    giveArmy(kEmptyArmy, kStock);
    openUnitEditor();
    const UnitSlotLocks& locks = unitEditor->getLocks();
    ASSERT_TRUE(unitEditor->DropEquip(item(1001)));
    ASSERT_TRUE(unitEditor->DropEquip(item(3112)));
    EXPECT_EQ(slotDefinition(2), 3112);
    // A bow takes both hands: the shield comes off and its slot locks.
    ASSERT_TRUE(unitEditor->DropEquip(item(2048)));
    EXPECT_TRUE(locks.IsLocked(UnitSlotLocks::SHIELD));
    EXPECT_EQ(slotDefinition(2), -1);
    EXPECT_FALSE(unitEditor->DropEquip(item(3112)));  // a shield onto the locked slot does nothing
    EXPECT_EQ(slotDefinition(2), -1);
    // A one-handed sword frees the hand again; the shield stays off until it is put on.
    ASSERT_TRUE(unitEditor->DropEquip(item(2041)));
    EXPECT_FALSE(locks.IsLocked(UnitSlotLocks::SHIELD));
    EXPECT_EQ(slotDefinition(2), -1);
    ASSERT_TRUE(unitEditor->DropEquip(item(4151)));
    ASSERT_TRUE(unitEditor->DropEquip(item(5221)));
    // A field cannon takes no weapon, shield, armour or special piece.
    ASSERT_TRUE(unitEditor->DropEquip(item(1005)));
    for (int slot :
         {UnitSlotLocks::WEAPON, UnitSlotLocks::SHIELD, UnitSlotLocks::ARMOR, UnitSlotLocks::SPECIAL})
        EXPECT_TRUE(locks.IsLocked(slot)) << slot;
    EXPECT_FALSE(locks.IsLocked(UnitSlotLocks::CREATURE));
    for (int s = 1; s < 5; ++s) EXPECT_EQ(slotDefinition(s), -1) << s;
    EXPECT_FALSE(unitEditor->DropEquip(item(2041)));
    // An ordinary creature lifts every lock.
    ASSERT_TRUE(unitEditor->DropEquip(item(1001)));
    for (int slot = 0; slot < UnitSlotLocks::COUNT; ++slot) EXPECT_FALSE(locks.IsLocked(slot)) << slot;
    ASSERT_TRUE(unitEditor->DropEquip(item(2041)));
    // Taking the bow-less weapon off and putting the bow on again locks once more; taking the bow off
    // frees the shield.
    ASSERT_TRUE(unitEditor->DropEquip(item(2048)));
    unitEditor->Unequip(UnitSlotLocks::WEAPON);
    EXPECT_FALSE(locks.IsLocked(UnitSlotLocks::SHIELD));
}

TEST_F(UnitEditorTest, TheLabelsShowTheLoadoutsValueAndTheArmysFreePoints) {
    giveArmy(support::trainingArmy());
    openUnitEditor();
    auto label = [this](const char* name) {
        auto* a = dynamic_cast<engine::TextAtlas*>(unitEditor->getWidgetByName(name));
        return a ? a->getString() : std::string("<missing>");
    };
    EXPECT_EQ(label("AtlasLabel_UsedPoints"), "0");
    EXPECT_EQ(label("AtlasLabel_LeftPoints"), "692");
    unitEditor->DropEquip(item(1002));
    unitEditor->DropEquip(item(2042));
    EXPECT_EQ(label("AtlasLabel_UsedPoints"),
              std::to_string(unitEditor->getWorkingUnit()->loadout->get_Value()));
    EXPECT_EQ(unitEditor->getWorkingUnit()->loadout->get_Value(), 26 + 10);
    EXPECT_EQ(label("AtlasLabel_LeftPoints"), "692");
}

TEST_F(UnitEditorTest, SavingNeedsACreatureAndTheCountStopsAtTheStock) {
    giveArmy(kEmptyArmy, kStock);
    openUnitEditor();
    press(unitEditor, "Button_Save");
    EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_NO_EQUIP")});
    for (auto* pop : layersOf<GeneralPopWindowLayer>(unitEditor)) pop->removeFromParent(true);
    unitEditor->DropEquip(item(2041));
    press(unitEditor, "Button_Save");
    EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_NO_CREATURE")});
    for (auto* pop : layersOf<GeneralPopWindowLayer>(unitEditor)) pop->removeFromParent(true);

    // Recruits with sword and leather jerkin: two jerkins in stock, so two copies at most.
    unitEditor->DropEquip(item(1001));
    unitEditor->DropEquip(item(4151));
    press(unitEditor, "Button_Save");
    step(40);
    CreateComfirmLayer* layer = confirmation();
    ASSERT_NE(layer, nullptr);
    press(layer, "Button_Finish");
    EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_UNIT_QUANTITY_ZERO")});
    for (auto* pop : layersOf<GeneralPopWindowLayer>(layer)) pop->removeFromParent(true);
    for (int i = 0; i < 3; ++i) press(layer, "Button_Plus");
    EXPECT_EQ(layer->getCount(), 2);
    EXPECT_EQ(stock(4151), 0);
    EXPECT_EQ(stock(1001), 3);
    EXPECT_EQ(stock(2041), 2);
    press(layer, "Button_Minus");
    EXPECT_EQ(layer->getCount(), 1);
    EXPECT_EQ(stock(4151), 1);
    // Cancelling gives the chosen copies' pieces back; the editor stays open.
    press(layer, "Button_Cancel");
    step(40);
    EXPECT_EQ(stock(4151), 2);
    EXPECT_EQ(stock(1001), 5);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_FALSE(unitEditor->isClosing());
    EXPECT_TRUE(sent().empty());
}

TEST_F(UnitEditorTest, ConfirmingANewTypeSendsItsPiecesAndAddsItFirst) {
    giveArmy(support::trainingArmy());
    answer("createArmyUnit.php", kOk);
    openUnitEditor();
    unitEditor->DropEquip(item(1002));
    unitEditor->DropEquip(item(2042));
    press(unitEditor, "Button_Save");
    step(40);
    CreateComfirmLayer* layer = confirmation();
    ASSERT_NE(layer, nullptr);
    for (int i = 0; i < 3; ++i) press(layer, "Button_Plus");
    press(layer, "Button_Finish");
    settle();
    step(70);
    const std::vector<Request> got = sent();
    ASSERT_EQ(got.size(), 1u);
    const Request& r = got[0];
    EXPECT_EQ(r.field("army_id"), "1");
    EXPECT_EQ(r.field("unit_id"), "4");
    EXPECT_EQ(r.field("own_count"), "3");
    EXPECT_EQ(r.field("part_info"), "1002|-1|2042|-1|-1");
    EXPECT_EQ(r.field("cost_point"), "36");
    const auto& units = army()->GetUnitInventory();
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[0]->id, 4);
    EXPECT_EQ(units[0]->availableCount, 3);
    EXPECT_EQ(units[0]->builtCount, 3);
    EXPECT_EQ(stock(1002), 1);
    EXPECT_EQ(stock(2042), 1);
    // The editor has closed; the army editor lists the new type first.
    EXPECT_EQ(editor->getListSize(), 4u);
    EXPECT_TRUE(editor->getCellView(0, 12)->isVisible());
}

TEST_F(UnitEditorTest, EditingAPlacedTypeFreesItsPiecesUntilClosedAndTakesItsCopiesOffWhenSaved) {
    giveArmy(support::trainingArmy());
    KV_MetaUnit* guard = army()->GetInventoryUnit(1);
    const int freeRecruits = stock(1001);
    openUnitEditor(guard);
    EXPECT_EQ(stock(1001), freeRecruits + 3);  // the guards' three built copies are free again
    EXPECT_EQ(stock(3112), 8 - 3 - 2 + 3);
    unitEditor->Close(false);
    step(40);
    EXPECT_EQ(stock(1001), freeRecruits);

    answer("createArmyUnit.php", kOk);
    openUnitEditor(army()->GetInventoryUnit(1));
    press(unitEditor, "Button_Save");
    step(40);
    CreateComfirmLayer* layer = confirmation();
    ASSERT_NE(layer, nullptr);
    press(layer, "Button_Plus");
    press(layer, "Button_Plus");
    press(layer, "Button_Finish");
    settle();
    step(70);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].field("unit_id"), "1");
    EXPECT_EQ(sent()[0].field("own_count"), "2");
    EXPECT_EQ(sent()[0].field("part_info"), "1001|4151|2041|3112|-1");
    // The three placed guards left the squad; the type now holds two copies, both in the list.
    for (int c : {12, 13, 14}) EXPECT_EQ(cellId(0, c), KV_MetaUnit::ID_EMPTY) << c;
    KV_MetaUnit* changed = army()->GetInventoryUnit(1);
    EXPECT_EQ(changed->builtCount, 2);
    EXPECT_EQ(changed->availableCount, 2);
    EXPECT_EQ(army()->GetUsedPoints(), 308 - 3 * 42);
    EXPECT_EQ(stock(1001), freeRecruits + 1);
}

TEST_F(UnitEditorTest, APieceIsPutOnByDraggingItOntoTheFigureOrWithTheUnloadButton) {
    giveArmy(kEmptyArmy, kStock);
    openUnitEditor();
    auto centreOfItem = [this](int id) {
        for (engine::Button* b : unitEditor->getListButtons())
            if (unitEditor->getItems()[b->getTag()]->definition->id == id)
                return b->convertToWorldSpace(
                    {b->getContentSize().width / 2, b->getContentSize().height / 2});
        return engine::Vec2();
    };
    engine::Widget* photo = unitEditor->getWidgetByName("Panel_JudgePhoto");
    ASSERT_NE(photo, nullptr);
    const engine::Vec2 figure = photo->convertToWorldSpace({photo->getContentSize().width / 2, 60});
    // Held, then dragged onto the figure: the recruit is put on.
    drag(centreOfItem(1001), figure, 24, 20);
    EXPECT_EQ(slotDefinition(0), 1001);
    // Dropped beside the figure: nothing.
    drag(centreOfItem(2041), {560, 120}, 24, 20);
    EXPECT_EQ(slotDefinition(1), -1);
    // The unload button puts on the piece last touched in the list...
    tap(centreOfItem(2041));
    press(unitEditor, "Button_Unload");
    EXPECT_EQ(slotDefinition(1), 2041);
    // ...but not after a touch on a slot icon, whose number is no list item.
    engine::Widget* shieldSlot = unitEditor->getWidgetByName("Image_ShieldSlot");
    tap(shieldSlot->convertToWorldSpace({26, 26}));
    EXPECT_EQ(unitEditor->getSelection(), UnitSlotLocks::SHIELD);
    press(unitEditor, "Button_Unload");
    EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_NO_EQUIP")});
    for (int s = 2; s < 5; ++s) EXPECT_EQ(slotDefinition(s), -1) << s;
    for (auto* pop : layersOf<GeneralPopWindowLayer>(unitEditor)) pop->removeFromParent(true);
    // A piece dragged out of its slot comes off; one let go over its own slot stays.
    unitEditor->DropEquip(item(2048));
    ASSERT_TRUE(unitEditor->getLocks().IsLocked(UnitSlotLocks::SHIELD));
    engine::Widget* weaponSlot = unitEditor->getWidgetByName("Image_WeaponSlot");
    const engine::Vec2 slot = weaponSlot->convertToWorldSpace({26, 26});
    drag(slot, slot + engine::Vec2(10, 5), 24, 4);
    EXPECT_EQ(slotDefinition(1), 2048);
    drag(slot, {560, 120}, 24, 10);
    EXPECT_EQ(slotDefinition(1), -1);
    EXPECT_FALSE(unitEditor->getLocks().IsLocked(UnitSlotLocks::SHIELD));
    EXPECT_TRUE(sent().empty());
}

TEST_F(UnitEditorTest, TheCountStopsAtNinetyNineCopies) {
    giveArmy(kEmptyArmy, "2[C]120[M]1001[C]120[M]2041");
    openUnitEditor();
    unitEditor->DropEquip(item(1001));
    unitEditor->DropEquip(item(2041));
    press(unitEditor, "Button_Save");
    step(40);
    CreateComfirmLayer* layer = confirmation();
    ASSERT_NE(layer, nullptr);
    for (int i = 0; i < 100; ++i) press(layer, "Button_Plus");
    EXPECT_EQ(layer->getCount(), CreateComfirmLayer::MAX_COUNT);
    EXPECT_EQ(stock(1001), 120 - 99);
    EXPECT_EQ(stock(2041), 120 - 99);
}
