/*
 * Turns the card list of a purchase answer into rows of slots and books the cards on the way. One
 * pass over the list does both: it starts a new row when the last is full, adds the card to the
 * collection and fills the next slot. Each slot carries its card id as tag, and a tap hands that
 * id to the shop that opened the window.
 */
#include "screens/PackageInfoLayer.h"

#include "app/KV_TextFactory.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/ImageView.h"
#include "engine/ListView.h"
#include "engine/Text.h"
#include "model/KVUtilsEquip.h"
#include "screens/ShopScene.h"
#include "screens/SocialWidgets.h"
#include "screens/UIBtnSet.h"

PackageInfoLayer* PackageInfoLayer::create(ShopScene* openingScreen, const engine::PlistValue& answer) {
    auto* layer = new PackageInfoLayer();
    if (!layer->UILayer::init()) {
        delete layer;
        return nullptr;
    }
    layer->shop = openingScreen;
    layer->initLayer(answer);
    layer->autorelease();
    return layer;
}

// Call this once per answer: a second run would add the same pieces to the collection again.
void PackageInfoLayer::initLayer(const engine::PlistValue& answer) {
    SocialWidgets::loadSheets(LAYOUT_FILE);
    SocialWidgets::loadSheets(LINE_FILE);
    engine::Widget* root = loadWindow(LAYOUT_FILE, "Panel_PackageInfo");
    if (!root) return;
    SocialWidgets::localise(root);
    // With the close button hidden, Button_Sure is the button that closes this window.
    UIBtnSetVisible(root->findWidget("Button_Close"), false);
    onTap(root->findWidget("Button_Sure"), this, &PackageInfoLayer::onClickSure);
    listView = dynamic_cast<engine::ListView*>(root->findWidget("ListView_PackageInfo"));
    if (!listView) return;
    engine::Widget* line = nullptr;
    std::size_t k = 0;
    for (const engine::PlistValue& card : answer.get("card_list").elements()) {
        const int id = SocialWidgets::number(card, "card_id");
        const int count = SocialWidgets::number(card, "count");
        // k counts the cards, and a row is added at 0, 5, 10 and so on. Of seven cards the last
        // has k = 6 and takes slot 1 of the second row.
        if (k % SLOTS_PER_LINE == 0) {
            line = SocialWidgets::cloneTemplate(LINE_FILE, "Panel_PackageLine");
            if (!line) return;
            for (engine::Node* child : line->getChildren())
                if (auto* slot = dynamic_cast<engine::Widget*>(child)) {
                    // All slots start hidden and untouchable, and each card switches its own on,
                    // so a last row that is not full shows no empty slots.
                    slot->setVisible(false);
                    slot->setTouchEnabled(false);
                }
            listView->pushBackCustomItem(line);
        }
        // Booking comes before the slot is looked up, so a card whose slot is missing from the row
        // still counts.
        KVUtils::EquipNewlyIncreased(count, id);
        const auto& slots = line->getChildren();
        auto* slot = k % SLOTS_PER_LINE < slots.size()
                         ? dynamic_cast<engine::Widget*>(slots[k % SLOTS_PER_LINE])
                         : nullptr;
        ++k;
        if (!slot) continue;
        slot->setVisible(true);
        slot->setTouchEnabled(true);
        slot->setTag(id);
        SocialWidgets::onTap(slot, [this](engine::Widget* w) { onClickAttribute(w); });
        if (auto* name = dynamic_cast<engine::Text*>(slot->findWidget("Label_name"))) {
            // Id 0 has no definition to look up: the name stays empty and the icon is a fixed
            // picture.
            if (id == 0) {
                name->setString("");
            } else {
                const ModelEquipement* def = ModelEquipementEnum::GetFromId(id);
                name->setString(KV_TextFactory::GetMsg(def->nameId));
                // A rarity outside 1 to 5 keeps the colour the layout gave the label.
                if (def->rarity >= 1 && def->rarity <= 5)
                    name->setColor(ModelEquipement::RarityColor(def->rarity));
            }
        }
        if (auto* icon = dynamic_cast<engine::ImageView*>(slot->findWidget("Image_icon"))) {
            icon->loadTexture(id == 0 ? "NULL.png" : std::to_string(id) + ".png");
            icon->setScale(ICON_SCALE);
        }
        SocialWidgets::setNumber(slot, "AtlasLabel_quantity", count);
    }
}

void PackageInfoLayer::onClickSure(engine::Widget*, engine::TouchEventType type) {
    // A tap is refused once the window is closing, so close runs once.
    if (!acceptsTap(type)) return;
    close();
}

void PackageInfoLayer::onClickAttribute(engine::Widget* sender) {
    if (shop) shop->onClickAttribute(sender->getTag());
}
