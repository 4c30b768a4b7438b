/*
 * Shows the pieces of the player's collection in a filtered list, with details of the chosen one
 * and a counter for how many to use up. items is filled once, and both button tags and selection
 * are indexes into it, not into the filtered list. A filter change only rebuilds the buttons, so
 * those indexes stay valid. Touching a piece goes through SelectEntry, which also works out the
 * limit that the right arrow obeys.
 */
#include "screens/EquipmentShowScene.h"

#include <algorithm>

#include "app/DataPool.h"
#include "app/KV_SfxFactory.h"
#include "app/Sound.h"
#include "definitions/ModelEquipement.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "model/KV_GameProgress.h"
#include "model/KV_MetaArmy.h"
#include "model/MetaCollection.h"
#include "model/MetaEquipement.h"
#include "model/MetaStatsList.h"
#include "screens/DropDownBoxLayer.h"
#include "screens/EquipmentFilter.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/KVUtilsNames.h"
#include "screens/KVUtilsPanel.h"
#include "screens/PublicTopLayer.h"
#include "screens/ScreenLayout.h"
#include "screens/UIBtnSet.h"
#include "screens/UnitCreationList.h"

namespace {

// A null root, a missing label or a widget of another type is passed over, and negative values are
// shown as 0.
void setNumber(engine::Widget* root, const char* name, int value) {
    if (auto* label = dynamic_cast<engine::TextAtlas*>(root ? root->findWidget(name) : nullptr))
        label->setString(std::to_string(std::max(0, value)));
}

}  // namespace

EquipmentShowScene* EquipmentShowScene::create() {
    return createWith(new EquipmentShowScene());
}

bool EquipmentShowScene::init() {
    if (!UILayer::init()) return false;
    DataPool& pool = DataPool::instance();
    // The game progress may not be loaded yet, and the next line reads the collection through it.
    if (!pool.gameProgress) pool.loadGameProgress();
    // items keeps plain pointers, so the collection must go on holding these pieces for as long as
    // the scene uses them.
    for (auto& item : pool.gameProgress->GetCollection()->items) items.push_back(item.get());

    root = ScreenLayout::load("EquipmentShowUI_1.ExportJson");
    if (root) {
        addWidget(root);
        background = root->findWidget("Image_Bg");
        auto bind = [this](const char* name,
                           void (EquipmentShowScene::*handler)(engine::Widget*, engine::TouchEventType)) {
            engine::Widget* w = root->findWidget(name);
            if (!w) return w;
            w->addTouchEventListener(
                [this, handler](engine::Widget* s, engine::TouchEventType t) { (this->*handler)(s, t); });
            return w;
        };
        for (const char* arrow : {"Button_LeftArrow", "Button_RightArrow"})
            if (auto* b = dynamic_cast<engine::Button*>(root->findWidget(arrow)))
                b->setPressedActionEnabled(true);
        bind("Button_LeftArrow", &EquipmentShowScene::onClickLeftArrow);
        bind("Button_RightArrow", &EquipmentShowScene::onClickRightArrow);
        bind("Button_dhzb", &EquipmentShowScene::onClickNotOpen);
        bind("Button_xhzb", &EquipmentShowScene::onClickNotOpen);
        bind("Button_SelectType", &EquipmentShowScene::onClickSelectType);
        bind("Button_SelectQuality", &EquipmentShowScene::onClickSelectQuality);
        // The points are widened to long long before the multiplication, since points times 100
        // can exceed an int. Half of EXCHANGE_POINTS_FULL gives 50, and anything above the full
        // amount stays at 100.
        if (auto* slider = dynamic_cast<engine::Slider*>(root->findWidget("Slider_DuiHuan")))
            slider->setPercent(static_cast<int>(std::clamp(
                static_cast<long long>(pool.exchangePoints) * 100 / EXCHANGE_POINTS_FULL, 0LL, 100LL)));
        const bool canExchange = pool.exchangePoints >= EXCHANGE_POINTS_NEEDED;
        UIBtnSetEnable(root->findWidget("Button_dhzb"), canExchange);
        if (engine::Widget* glow = root->findWidget("Image_dhzb_light")) glow->setVisible(canExchange);
        if (engine::Widget* mark = root->findWidget("Image_ListMark")) {
            list = UnitCreationList::create();
            mark->addChild(list);
        }
    }
    if (PublicTopLayer* top = PublicTopLayer::create(this)) {
        addChild(top, 100);
        top->layerAnimation(false, true);
    }
    RefreshList();
    // Nothing is chosen yet, so the details are emptied rather than left with the layout's own
    // contents.
    showDetails(nullptr);
    showCount();
    setNumber(root, "AtlasLabel_Num", 0);
    return true;
}

void EquipmentShowScene::RefreshList() {
    if (!list) return;
    std::vector<int> shown;
    // The original index of each passing piece is collected, not its place among the visible ones.
    // If only pieces 2 and 5 pass, shown is 2, 5.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (EquipmentFilter::Shows(items[i]->definition.get(), typeFilter, rarityFilter))
            shown.push_back(static_cast<int>(i));
    // The buttons are replaced by each fill, so listButtons has to be taken anew for SelectEntry
    // to find the current ones.
    listButtons = list->Fill(items, shown, true,
                             [this](engine::Widget* w, engine::TouchEventType t) { onItemTouch(w, t); });
}

void EquipmentShowScene::SetTypeFilter(int value) {
    if (value == typeFilter) return;
    typeFilter = value;
    RefreshList();
}

void EquipmentShowScene::SetRarityFilter(int value) {
    if (value == rarityFilter) return;
    rarityFilter = value;
    RefreshList();
}

// The limit is the smallest quantity of the piece in the collection and in the stocks of armies 1
// to 5. With 8 in the collection, 5 in one army and 3 in another, it is 3. An army whose stock has
// no entry for the piece does not lower it. Without game progress, the collection's quantity alone
// counts.
int EquipmentShowScene::LargestAllowedCount(const MetaEquipement* item) {
    if (!item) return 0;
    DataPool& pool = DataPool::instance();
    int bound = item->quantity;
    if (!pool.gameProgress) return bound;
    const bool creature = item->definition->type == ModelEquipement::TYPE_CREATURE;
    for (int n = 1; n <= 5; ++n) {
        KV_MetaArmy* army = pool.gameProgress->getArmy(n);
        // Creatures are kept in an inventory of their own, so the piece's type decides which of
        // the two is searched.
        for (const auto& stock : creature ? army->creatureInventory : army->otherInventory)
            if (stock->definition->id == item->definition->id) {
                bound = std::min(bound, stock->quantity);
                break;
            }
    }
    return bound;
}

void EquipmentShowScene::SelectEntry(int index) {
    // A piece with a quantity of 0 cannot be chosen, even if its button is in the list.
    if (index < 0 || index >= static_cast<int>(items.size()) || items[index]->quantity <= 0) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    engine::Button* chosen = nullptr;
    for (engine::Button* b : listButtons)
        if (b->getTag() == index) chosen = b;
    // Enabled buttons are all redrawn, which takes the pressed frame off the previous choice;
    // disabled ones keep the texture they have.
    for (engine::Button* b : listButtons)
        if (b->isEnabled())
            b->loadTextureNormal(b == chosen ? UnitCreationList::FRAME_PRESSED
                                             : UnitCreationList::FRAME_NORMAL);
    selection = index;
    largest = LargestAllowedCount(items[index]);
    showDetails(items[index]->definition.get());
    setNumber(root, "AtlasLabel_Num", items[index]->quantity);
}

void EquipmentShowScene::showDetails(const ModelEquipement* def) {
    if (!root) return;
    if (auto* pic = dynamic_cast<engine::ImageView*>(root->findWidget("Image_EquipmentPic")))
        pic->loadTexture(def ? (def->picture > 0 ? std::to_string(def->picture) + ".png" : "NULL.png") : "");
    setNumber(root, "AtlasLabel_Cooling", def ? def->get_reloadTime() : 0);
    setNumber(root, "AtlasLabel_Range", def ? def->range : 0);
    setNumber(root, "AtlasLabel_Blood", def ? def->defense : 0);
    setNumber(root, "AtlasLabel_UsedPoints", def ? def->value : 0);
    auto* name = dynamic_cast<engine::Text*>(root->findWidget("Label_EquipmentName"));
    auto* description = dynamic_cast<engine::Text*>(root->findWidget("Label_EquipmentDescription"));
    if (def) {
        KVUtils::SetupNameAndDetails(def, name, description);
    } else {
        if (name) name->setString("");
        if (description) description->setString("");
    }
    // The arrays start at zero, so a null definition, or one without stats, clears both panels
    // instead of leaving the last piece's values.
    int attack[KVUtils::PROPERTY_COUNT] = {}, resist[KVUtils::PROPERTY_COUNT] = {};
    if (def && def->stats)
        for (int i = 0; i < KVUtils::PROPERTY_COUNT; ++i) {
            // Attack ids start at 1 and resistance ids at 11: index 0 reads ids 1 and 11, index 3
            // reads 4 and 14.
            attack[i] = def->stats->valueOfId(i + 1);
            resist[i] = def->stats->valueOfId(i + 11);
        }
    KVUtils::SetupPropertyPanel(root->findWidget("Panel_Attack"), attack);
    KVUtils::SetupPropertyPanel(root->findWidget("Panel_Defense"), resist);
}

void EquipmentShowScene::showCount() {
    setNumber(root, "AtlasLabel_xhNum", count);
}

void EquipmentShowScene::onItemTouch(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    SelectEntry(sender->getTag());
}

void EquipmentShowScene::onClickRightArrow(engine::Widget*, engine::TouchEventType type) {
    // A negative selection means no piece is chosen, and stopping here keeps items[selection] from
    // being read with it.
    if (type != engine::TouchEventType::Ended || selection < 0) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    // The message appears only when the armies' stocks, not the collection, set the limit. With 8
    // owned and a limit of 3, a press at 3 shows it; with a limit of 8, a press at 8 changes
    // nothing.
    if (count < largest) {
        ++count;
    } else if (largest < items[selection]->quantity) {
        GeneralPopWindowLayer::showMessage(this, "ID_MSG_CANT_CONSUME_MORE", true);
    }
    showCount();
}

void EquipmentShowScene::onClickLeftArrow(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || selection < 0) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    if (count > 0) --count;
    showCount();
}

void EquipmentShowScene::onClickNotOpen(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    GeneralPopWindowLayer::showMessage(this, "ID_MSG_NOT_OPEN", true);
}

void EquipmentShowScene::openFilter(engine::Widget* button, bool types) {
    // The callback captures this scene, which the drop-down list is a child of. Setting the value
    // that is already active returns early in the setter and leaves the list as it is.
    DropDownBoxLayer::openFilter(this, button, types, [this, types](int value) {
        if (types)
            SetTypeFilter(value);
        else
            SetRarityFilter(value);
    });
}

void EquipmentShowScene::onClickSelectType(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    openFilter(sender, true);
}

void EquipmentShowScene::onClickSelectQuality(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    openFilter(sender, false);
}
