// The equipment screen's filters, its count chooser and its two closed services; the drop-down
// chooser and the coloured piece names it shares with the unit editor.
#include "ArmyEditorFixture.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "model/MetaCollection.h"
#include "model/MetaEquipement.h"
#include "screens/AttributeLayer.h"
#include "screens/DropDownBoxLayer.h"
#include "screens/EquipmentFilter.h"
#include "screens/EquipmentShowScene.h"
#include "screens/KVUtilsNames.h"

// Fixture that drives one equipment screen at a time. openScreen must run first: indexOf, press
// and closePopups read the screen pointer it stores, which is null until then. The test scene
// receives the screen as a child, so once that child is removed the pointer must not be used until
// openScreen sets it again.
class EquipmentScreenTest : public ArmyEditorTest {
protected:
    EquipmentShowScene* openScreen() {
        screen = EquipmentShowScene::create();
        scene->addChild(screen);
        step(2);
        return screen;
    }
    // Gives the position in the screen's full item list, which is what SelectEntry expects and
    // what the list buttons carry as their tag. It is not the position of a button in the filtered
    // list. Returns -1 when no item has the identifier.
    int indexOf(int id) {
        const auto& items = screen->getItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->definition->id == id) return static_cast<int>(i);
        return -1;
    }
    // Taps the middle of the named widget in world coordinates, so the touch takes the same route
    // as a player's and a widget that refuses touches stays silent. The assertion leaves only this
    // helper when the name is unknown; the calling test goes on.
    void press(const char* name) {
        engine::Widget* w = screen->getWidgetByName(name);
        ASSERT_NE(w, nullptr) << name;
        const engine::Size s = w->getContentSize();
        tap(w->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    // Takes the message windows out at once instead of closing them by their buttons, so a later
    // popupTexts sees only messages raised afterwards.
    void closePopups() {
        for (auto* pop : layersOf<GeneralPopWindowLayer>(screen)) pop->removeFromParent(true);
    }
    EquipmentShowScene* screen = nullptr;
};

TEST_F(EquipmentScreenTest, FiltersShowEveryPieceOfTheChosenTypeAndRarityOwnedOrNot) {
    // The text holds the number of entries, then quantity and identifier pairs: here two entries,
    // three of 2058 and one of 2041.
    DataPool::instance().gameProgress->GetCollection()->Decode("2[C]3[M]2058[C]1[M]2041");
    openScreen();
    // Without a filter there is one button per definition, owned or not. The same total must
    // return at the end, once both filters are set back to ALL.
    EXPECT_EQ(screen->getListButtons().size(), ModelEquipementEnum::ALL.size());
    screen->SetRarityFilter(ModelEquipement::RARITY_LEGENDARY);
    screen->SetTypeFilter(ModelEquipement::TYPE_WEAPON);
    std::size_t expected = 0;
    // The expected number is counted from the definitions, not from the screen, and entries with a
    // negative identifier are left out.
    for (const auto& def : ModelEquipementEnum::ALL)
        expected += def->id >= 0 && def->rarity == ModelEquipement::RARITY_LEGENDARY &&
                    def->type == ModelEquipement::TYPE_WEAPON;
    // Only one piece of this choice is owned, so at least two matches are needed for the branch of
    // pieces not owned to run as well.
    ASSERT_GT(expected, 1u);
    const auto& buttons = screen->getListButtons();
    ASSERT_EQ(buttons.size(), expected);
    int owned = 0;
    for (engine::Button* b : buttons) {
        // The tag is an index into the unfiltered items, so it still finds the right piece when
        // the filters have shortened the button list.
        const MetaEquipement* item = screen->getItems()[b->getTag()];
        EXPECT_EQ(item->definition->rarity, ModelEquipement::RARITY_LEGENDARY);
        EXPECT_EQ(item->definition->type, ModelEquipement::TYPE_WEAPON);
        auto* name = dynamic_cast<engine::Text*>(b->findWidget("Label_name"));
        ASSERT_NE(name, nullptr);
        if (item->quantity > 0) {
            ++owned;
            EXPECT_TRUE(b->isEnabled());
            EXPECT_EQ(name->getString(), KV_TextFactory::GetMsg(item->definition->nameId));
        } else {
            // A piece not owned is locked and nameless.
            EXPECT_FALSE(b->isEnabled());
            EXPECT_EQ(name->getString(), "????");
            EXPECT_FALSE(b->findWidget("AtlasLabel_quantity")->isVisible());
        }
    }
    EXPECT_EQ(owned, 1);  // 2058; the arming sword is common
    screen->SetTypeFilter(EquipmentFilter::ALL);
    screen->SetRarityFilter(EquipmentFilter::ALL);
    EXPECT_EQ(screen->getListButtons().size(), ModelEquipementEnum::ALL.size());
}

TEST_F(EquipmentScreenTest, TheCountGoesAsHighAsEveryArmyHasThePieceFree) {
    // Six arming swords; army 2 has four of them built into two units (free stock 2).
    DataPool& pool = DataPool::instance();
    pool.gameProgress->GetCollection()->Decode("3[C]6[M]2041[C]3[M]2048[C]9[M]1001");
    // The collection is decoded before the five armies get their inventories. Army 2's free stock
    // is then lowered by hand, while the other four stay as created.
    for (int n = 1; n <= 5; ++n) pool.gameProgress->CreateArmyInventory(n);
    for (auto& item : pool.gameProgress->getArmy(2)->otherInventory)
        if (item->definition->id == 2041) item->quantity = 2;
    openScreen();
    screen->SelectEntry(indexOf(2041));
    // The limit is the smallest free stock among the armies, so army 2 holds it at 2 although the
    // label below shows all 6 owned.
    EXPECT_EQ(screen->getLargestCount(), 2);
    auto* owned = dynamic_cast<engine::TextAtlas*>(screen->getWidgetByName("AtlasLabel_Num"));
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->getString(), "6");
    // The count starts at 0, so two presses reach the limit of 2 without a message. The third
    // leaves the count at 2 and brings up the message.
    press("Button_RightArrow");
    press("Button_RightArrow");
    EXPECT_TRUE(popupTexts().empty());
    press("Button_RightArrow");
    EXPECT_EQ(screen->getCount(), 2);
    EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_CANT_CONSUME_MORE")});
    // The message has to go before the later checks that no message is open.
    closePopups();
    press("Button_LeftArrow");
    EXPECT_EQ(screen->getCount(), 1);
    // Free in every army: up to the quantity owned, and no word at the top.
    screen->SelectEntry(indexOf(2048));
    EXPECT_EQ(screen->getCount(), 1);  // the count stays when another piece is picked
    EXPECT_EQ(screen->getLargestCount(), 3);
    // From 1 the presses give 2, then 3, and the third changes nothing. No message appears because
    // this limit equals the quantity owned, whereas the sword's limit of 2 lies below its 6.
    for (int i = 0; i < 3; ++i) press("Button_RightArrow");
    EXPECT_EQ(screen->getCount(), 3);
    EXPECT_TRUE(popupTexts().empty());
    // A piece not owned cannot be picked.
    const int unowned = indexOf(2058);
    // The index itself is valid, because the item list also holds pieces not owned; it is the
    // selection that must refuse it.
    screen->SelectEntry(unowned);
    EXPECT_NE(screen->getSelection(), unowned);
}

TEST_F(EquipmentScreenTest, TheExchangeNeedsAHundredPointsAndNeitherServiceIsOpen) {
    struct Case {
        int points;
        bool enabled;
    };
    // The two cases sit on either side of the threshold: 99 points keep the exchange shut and 100
    // open it. The points are set before the screen is created.
    for (const Case c : {Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.points);
        DataPool::instance().exchangePoints = c.points;
        openScreen();
        engine::Widget* exchange = screen->getWidgetByName("Button_dhzb");
        ASSERT_NE(exchange, nullptr);
        EXPECT_EQ(exchange->isTouchEnabled(), c.enabled);
        EXPECT_EQ(screen->getWidgetByName("Image_dhzb_light")->isVisible(), c.enabled);
        // With 99 points the button takes no touch, so the tap must raise nothing; with 100 it
        // raises exactly one message.
        press("Button_dhzb");
        EXPECT_EQ(popupTexts().size(), c.enabled ? 1u : 0u);
        closePopups();
        // This service does not depend on the points and gives the same answer in both rounds. The
        // whole list of messages is compared, so the exchange's message has to be closed first.
        press("Button_xhzb");
        EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_NOT_OPEN")});
        // Removes this round's screen so that the next round opens its own with the new points.
        scene->removeAllChildren();
        step(1);
    }
    // The pool is a shared instance that outlives the test, so the points are put back to 0.
    DataPool::instance().exchangePoints = 0;
}

TEST_F(EquipmentScreenTest, TheDropDownCallsItsOwnerOnlyForAnEntry) {
    openScreen();
    std::vector<int> chosen;
    // The callback receives the touch phases of an entry and counts only the end, so one tap adds
    // one tag. It holds a reference to the vector, which therefore has to outlive the box.
    DropDownBoxLayer* box =
        DropDownBoxLayer::create(screen, [&chosen](engine::Widget* w, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) chosen.push_back(w->getTag());
        });
    ASSERT_NE(box, nullptr);
    // Keeps the box alive after it has left the screen, so that its parent can still be asked for
    // below.
    engine::RefPtr<DropDownBoxLayer> first(box);
    box->ExternalSetData({568, 500}, DropDownBoxLayer::KIND_RARITIES);
    std::array<std::string, DropDownBoxLayer::ENTRY_COUNT> images;
    for (int i = 0; i < DropDownBoxLayer::ENTRY_COUNT; ++i) images[i] = EquipmentFilter::RARITY_IMAGES[i];
    box->SetupList(images);
    screen->addChild(box, DropDownBoxLayer::Z_ORDER);
    step(20);
    // A touch beside the list closes it with no choice.
    tap({100, 100});
    step(20);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(first->getParent(), nullptr);

    box = DropDownBoxLayer::create(screen, [&chosen](engine::Widget* w, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) chosen.push_back(w->getTag());
    });
    box->ExternalSetData({568, 500}, DropDownBoxLayer::KIND_RARITIES);
    box->SetupList(images);
    screen->addChild(box, DropDownBoxLayer::Z_ORDER);
    step(20);
    // The number passed here is the same one the owner receives as the tag, so a tap on entry 4
    // must report 4.
    engine::Widget* fourth = box->getEntryButton(4);
    ASSERT_NE(fourth, nullptr);
    const engine::Size s = fourth->getContentSize();
    tap(fourth->convertToWorldSpace({s.width / 2, s.height / 2}));
    EXPECT_EQ(chosen, std::vector<int>{4});
    // Checked with no frame in between: the choice itself starts the closing.
    EXPECT_TRUE(box->isClosing());
}

TEST_F(EquipmentScreenTest, NamesTakeTheirRarityColourAndAnUnknownRarityKeepsTheLabels) {
    engine::RefPtr<engine::Text> name(engine::Text::create("", "", 12));
    for (const auto& def : ModelEquipementEnum::ALL) {
        if (def->id < 0) continue;
        // The same label serves all pieces, so it gets a marker colour before each one. A rarity
        // outside 1 to 5 must leave 1, 2, 3 in place, and the colour of the piece before cannot
        // slip through.
        name->setColor({1, 2, 3});
        KVUtils::SetupNameAndDetails(def.get(), name.get(), nullptr);
        const bool known = def->rarity >= 1 && def->rarity <= 5;
        const engine::Color3B expected =
            known ? ModelEquipement::RarityColor(def->rarity) : engine::Color3B{1, 2, 3};
        EXPECT_EQ(name->getColor().r, expected.r) << def->id;
        EXPECT_EQ(name->getColor().g, expected.g) << def->id;
        EXPECT_EQ(name->getColor().b, expected.b) << def->id;
        // The size is checked outside the rarity choice: an unknown rarity keeps the colour but
        // still gets the common font size.
        EXPECT_EQ(name->getFontSize(), KVUtils::NAME_FONT_SIZE);
    }
    // The loop compares against RarityColor itself and would not notice a changed colour table, so
    // one colour is pinned by its numbers.
    const engine::Color3B legendary = ModelEquipement::RarityColor(ModelEquipement::RARITY_LEGENDARY);
    EXPECT_EQ(legendary.r, 135);
    EXPECT_EQ(legendary.g, 16);
    EXPECT_EQ(legendary.b, 247);
}

TEST_F(EquipmentScreenTest, TheAttributePopUpShowsOnePieceOrNothingForIdentifierZero) {
    openScreen();
    // Identifier 0 still yields a layer, but with the placeholder picture and an empty name.
    AttributeLayer* none = AttributeLayer::create(0);
    ASSERT_NE(none, nullptr);
    screen->addChild(none, AttributeLayer::Z_ORDER);
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(none->getWidgetByName("Image_Mark"))->getTextureFile(),
              "NULL.png");
    EXPECT_EQ(dynamic_cast<engine::Text*>(none->getWidgetByName("Label_SlotName"))->getString(), "");

    const ModelEquipement* cannon = ModelEquipementEnum::GetFromId(1005);
    AttributeLayer* one = AttributeLayer::create(1005);
    ASSERT_NE(one, nullptr);
    screen->addChild(one, AttributeLayer::Z_ORDER);
    // Gives the window its frames to reach full size; the horizontal scale is checked to be
    // exactly 1 below.
    step(25);
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(one->getWidgetByName("Image_Mark"))->getTextureFile(),
              "1005.png");
    EXPECT_EQ(dynamic_cast<engine::TextAtlas*>(one->getWidgetByName("AtlasLabel_UsedPoints"))->getString(),
              std::to_string(cannon->value));
    EXPECT_EQ(dynamic_cast<engine::Text*>(one->getWidgetByName("Label_SlotName"))->getString(),
              KV_TextFactory::GetMsg(cannon->nameId));
    EXPECT_EQ(one->getWidgetByName("Panel_Attribute")->getScaleX(), 1.0f);
    // The close button shrinks it away.
    engine::Widget* close = one->getWidgetByName("Button_Close");
    // The point is given in the button's own coordinates and converted to world coordinates for
    // the tap.
    tap(close->convertToWorldSpace({28, 26}));
    step(25);
    EXPECT_TRUE(layersOf<AttributeLayer>(screen).size() == 1);  // only the empty one is left
}
