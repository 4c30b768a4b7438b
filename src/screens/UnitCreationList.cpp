/*
 * Builds the rows of piece buttons and decides when a finger's move scrolls the list. Fill()
 * replaces the whole content and returns the new buttons in the order shown, which the owner keeps
 * to pass to Highlight(). Button tags hold indices into the owner's item vector, so a touch
 * listener can find its piece whatever filter chose the rows.
 */
#include "screens/UnitCreationList.h"

#include <cmath>

#include "app/KV_TextFactory.h"
#include "definitions/ModelEquipement.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "model/MetaEquipement.h"
#include "screens/KVUtilsNames.h"

const char* const UnitCreationList::FRAME_NORMAL = "CreateSoldierUI/R/frame_equipment.png";
const char* const UnitCreationList::FRAME_PRESSED = "CreateSoldierUI/R/frame_equipment_1.png";
const char* const UnitCreationList::FRAME_DISABLED = "CreateSoldierUI/R/frame_equipment_2.png";
const char* const UnitCreationList::LOCK_IMAGE = "CreateComfirmUI/lock_equipmentshow.png";

UnitCreationList* UnitCreationList::create() {
    return createWith(new UnitCreationList());
}

bool UnitCreationList::init() {
    if (!CUiListByHideUnvisible::init()) return false;
    setDirection(Direction::Vertical);
    setGravity(Gravity::Center);
    setContentSize({WIDTH, HEIGHT});
    setTouchEnabled(true);
    return true;
}

// The switch comes first: with it off, no distance makes the list take the finger. A move up or
// down of exactly DRAG_DISTANCE does not scroll yet, and the base class has the last word.
bool UnitCreationList::interceptsDrag(engine::Vec2 startWorld, engine::Vec2 nowWorld) const {
    return scrollOn && std::fabs(nowWorld.y - startWorld.y) > DRAG_DISTANCE &&
           CUiListByHideUnvisible::interceptsDrag(startWorld, nowWorld);
}

// The indices in shown are used unchecked, so they must lie within items. The buttons of an
// earlier call leave the list here, so the caller has to replace the vector it kept.
std::vector<engine::Button*> UnitCreationList::Fill(const std::vector<MetaEquipement*>& items,
                                                    const std::vector<int>& shown, bool collection,
                                                    const Listener& listener) {
    removeAllItems();
    std::vector<engine::Button*> buttons;
    buttons.reserve(shown.size());
    engine::Layout* row = nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The column within the row; column 0 opens a new row. Entry 9, for example, lands in
        // column 2 of the second row.
        const int k = static_cast<int>(i % PER_ROW);
        if (k == 0) {
            row = engine::Layout::create();
            row->setContentSize({ROW_WIDTH, ROW_HEIGHT});
            pushBackCustomItem(row);
        }
        MetaEquipement* item = items[shown[i]];
        const ModelEquipement* def = item->definition.get();
        const bool owned = item->quantity > 0;
        auto* button = engine::Button::create();
        button->loadTextures(FRAME_NORMAL, FRAME_PRESSED, FRAME_DISABLED);
        button->setContentSize({BUTTON_WIDTH, BUTTON_HEIGHT});
        // Centres run from about 42.7 to 579.6 in steps of about 89.5, which leaves a small gap
        // between buttons 84 wide.
        button->setPosition({(72 + 151 * k) * 0.5926f, BUTTON_Y});
        // The index into items, not the place among the shown ones: the two differ as soon as a
        // filter leaves something out.
        button->setTag(shown[i]);
        button->setEnabled(owned);
        button->setBright(owned);

        // The lock hides a piece not owned in the collection only; elsewhere its own picture
        // appears on the disabled button. A picture number of 0 or less falls back to NULL.png.
        auto* icon = engine::ImageView::create(
            collection && !owned
                ? LOCK_IMAGE
                : (def->picture > 0 ? std::to_string(def->picture) + ".png" : std::string("NULL.png")));
        icon->setName("Image_icon");
        icon->setContentSize({48, 48});
        icon->setScale(0.8f);
        icon->setPosition({BUTTON_WIDTH / 2, 60});
        button->addChild(icon);

        auto* name = engine::Text::create("", "", 11);
        name->setName("Label_name");
        name->setTextAreaSize({BUTTON_WIDTH - 4, 26});
        name->setTextHorizontalAlignment(engine::Text::HAlignment::Center);
        name->setTextVerticalAlignment(engine::Text::VAlignment::Center);
        name->setPosition({BUTTON_WIDTH / 2, 20});
        if (collection && !owned)
            name->setString("????");
        else
            KVUtils::SetupName(def, name);
        button->addChild(name);

        auto* quantity = engine::TextAtlas::create();
        quantity->setProperty(std::to_string(item->quantity), "GUI/GUI/labelatlasimg.png", 24, 32, '0');
        quantity->setName("AtlasLabel_quantity");
        // Larger than the list's first design (0.35556): our digits must read on a phone.
        quantity->setScale(QUANTITY_SCALE);
        quantity->setAnchorPoint({1, 0});
        quantity->setPosition({BUTTON_WIDTH - 10, 36});
        // Outside the collection a quantity of 0 stays visible.
        quantity->setVisible(!collection || owned);
        button->addChild(quantity);

        if (listener) button->addTouchEventListener(listener);
        row->addChild(button);
        buttons.push_back(button);
    }
    refreshView();
    return buttons;
}

// Compares pointers, so a null chosen button sets the whole row of buttons back to the normal
// frame. Only the normal texture changes; the pressed and disabled ones stay as Fill() loaded
// them.
void UnitCreationList::Highlight(const std::vector<engine::Button*>& buttons, engine::Button* chosen) {
    for (engine::Button* b : buttons) b->loadTextureNormal(b == chosen ? FRAME_PRESSED : FRAME_NORMAL);
}
