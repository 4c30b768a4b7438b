#pragma once
// The pop-up with the full attributes of one equipment definition: its picture, reload time,
// range, defence and army value, its name in its rarity colour, its description and its attack and
// resistance panels. The shop and the gift packages open it over their offers.
#include "screens/PopUpPanelLayer.h"

class AttributeLayer : public PopUpPanelLayer {
public:
    static constexpr int Z_ORDER = 4500;
    static constexpr float MARK_SCALE = 1.2f;

    // Identifier 0 shows the empty picture and no name.
    static AttributeLayer* create(int equipmentId);

    int getEquipmentId() const { return equipmentId; }

protected:
    AttributeLayer() = default;
    bool initWith(int equipmentId);

private:
    int equipmentId = 0;
};
