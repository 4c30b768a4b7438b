#pragma once
// The equipment screen (scene 10): every equipment piece of the game, the ones the player owns with
// their quantity and the others locked and nameless, filtered by type and rarity, with the full
// attributes of the piece picked. It also shows the exchange points and offers the exchange and
// consume buttons with a count chooser, which answer that they are not open yet. The count can go
// only as high as every army still has the piece free.
#include <vector>

#include "engine/UILayer.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

class MetaEquipement;
class ModelEquipement;
class UnitCreationList;

class EquipmentShowScene : public engine::UILayer {
public:
    static constexpr int EXCHANGE_POINTS_FULL = 10000;
    static constexpr int EXCHANGE_POINTS_NEEDED = 100;

    static EquipmentShowScene* create();

    void SetTypeFilter(int value);
    void SetRarityFilter(int value);
    void RefreshList();
    // Picks the entry of the item list (an index into getItems()).
    void SelectEntry(int index);
    // The most the count may reach for a piece: the quantity owned, lowered to the free stock of
    // any of the armies 1 to 5 that holds the piece.
    static int LargestAllowedCount(const MetaEquipement* item);

    void onItemTouch(engine::Widget* sender, engine::TouchEventType type);
    void onClickLeftArrow(engine::Widget* sender, engine::TouchEventType type);
    void onClickRightArrow(engine::Widget* sender, engine::TouchEventType type);
    void onClickNotOpen(engine::Widget* sender, engine::TouchEventType type);
    void onClickSelectType(engine::Widget* sender, engine::TouchEventType type);
    void onClickSelectQuality(engine::Widget* sender, engine::TouchEventType type);

    const std::vector<MetaEquipement*>& getItems() const { return items; }
    const std::vector<engine::Button*>& getListButtons() const { return listButtons; }
    int getSelection() const { return selection; }
    int getCount() const { return count; }
    int getLargestCount() const { return largest; }

protected:
    EquipmentShowScene() = default;
    bool init() override;

private:
    void showDetails(const ModelEquipement* definition);
    void showCount();
    void openFilter(engine::Widget* button, bool types);

    std::vector<MetaEquipement*> items;  // the collection's own items
    int typeFilter = 999, rarityFilter = 999;
    std::vector<engine::Button*> listButtons;
    int selection = -1;
    int count = 0;
    int largest = 0;
    engine::Widget* root = nullptr;
    engine::Widget* background = nullptr;
    UnitCreationList* list = nullptr;
};
