#pragma once
// The draw screen: in the campaign the gold the fight earned (none), after an arena or friend
// fight the draw message.
#include "screens/BattleResultLayer.h"

class DogfallLayer : public BattleResultLayer {
public:
    static DogfallLayer* create();
    void SetViewNormalMode() override;

protected:
    DogfallLayer() = default;
    bool init() override;
};
