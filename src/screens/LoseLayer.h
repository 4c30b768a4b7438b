#pragma once
// The defeat screen: in the campaign the gold the fight earned (none), after an arena or friend
// fight the defeat message.
#include "screens/BattleResultLayer.h"

class LoseLayer : public BattleResultLayer {
public:
    static LoseLayer* create();
    void SetViewNormalMode() override;

protected:
    LoseLayer() = default;
    bool init() override;
};
