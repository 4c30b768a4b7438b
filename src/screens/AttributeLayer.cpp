/*
 * Builds the pop-up that shows one equipment definition, filling the widgets of a loaded layout.
 * Creation runs initWith, which looks the definition up by its identifier, copies its numbers and
 * texts into labels and splits its stats into an attack and a resistance array for the two
 * property panels. Widgets are looked up by name, and a missing label or picture is skipped.
 */
#include "screens/AttributeLayer.h"

#include "app/KV_TextFactory.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "model/MetaStatsList.h"
#include "screens/KVUtilsPanel.h"
#include "screens/KVUtilsNames.h"
#include "screens/ScreenLayout.h"

AttributeLayer* AttributeLayer::create(int id) {
    auto* layer = new AttributeLayer();
    if (layer->initWith(id)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AttributeLayer::initWith(int id) {
    if (!UILayer::init()) return false;
    equipmentId = id;
    engine::Widget* root = ScreenLayout::load("AttributeUI_1.ExportJson");
    // A missing layout still counts as success: the caller gets a layer that knows its identifier
    // but has no panel.
    if (!root) return true;
    addWidget(root);
    panel = root->findWidget("Panel_Attribute");
    // At scale 0 the panel is in the tree but cannot be seen until something scales it up.
    if (panel) panel->setScale(0);
    bindCloseButton(root);
    auto* mark = dynamic_cast<engine::ImageView*>(root->findWidget("Image_Mark"));
    auto* slotName = dynamic_cast<engine::Text*>(root->findWidget("Label_SlotName"));
    if (id == 0) {
        if (mark) mark->loadTexture("NULL.png");
        if (slotName) slotName->setString("");
        return true;
    }
    const ModelEquipement* def = ModelEquipementEnum::GetFromId(id);
    if (mark) {
        mark->loadTexture(std::to_string(id) + ".png");
        mark->setScale(MARK_SCALE);
    }
    // Negative values are shown as 0, so -5 gives "0".
    auto number = [root](const char* name, int value) {
        if (auto* label = dynamic_cast<engine::TextAtlas*>(root->findWidget(name)))
            label->setString(std::to_string(std::max(0, value)));
    };
    number("AtlasLabel_Cooling", def->get_reloadTime());
    number("AtlasLabel_Range", def->range);
    number("AtlasLabel_Blood", def->defense);
    number("AtlasLabel_UsedPoints", def->value);
    KVUtils::SetupNameAndDetails(def, dynamic_cast<engine::Text*>(root->findWidget("Label_Name")),
                                 dynamic_cast<engine::Text*>(root->findWidget("Label_Description")));
    int attack[KVUtils::PROPERTY_COUNT] = {}, resist[KVUtils::PROPERTY_COUNT] = {};
    if (def->stats)
        for (int i = 0; i < KVUtils::PROPERTY_COUNT; ++i) {
            // Attack values sit under the ids from 1 and resistances under the ids from 11: i = 2
            // reads 3 and 13. Without stats both arrays keep their zeros.
            attack[i] = def->stats->valueOfId(i + 1);
            resist[i] = def->stats->valueOfId(i + 11);
        }
    KVUtils::SetupPropertyPanel(root->findWidget("Panel_Attack"), attack);
    KVUtils::SetupPropertyPanel(root->findWidget("Panel_Defense"), resist);
    if (slotName) {
        // A rarity without a colour of its own shows white here.
        slotName->setColor({255, 255, 255});
        KVUtils::SetupName(def, slotName);
    }
    return true;
}
