/*
 * Sets up the defeat window in two steps, the common battle result and then its lose-or-draw part,
 * both from one constant description.
 */
#include "screens/LoseLayer.h"

namespace {
const BattleResultLayer::Kind kKind{
    "LoserUI_1.ExportJson", "LoserUI_1.ExportJson", "Panel_Loser", "SFX_LOSE", "ID_MSG_PVPLOSE", 2};
}

LoseLayer* LoseLayer::create() {
    return createWith(new LoseLayer());
}

bool LoseLayer::init() {
    if (!initWith(kKind)) return false;
    initLoseOrDraw(kKind);
    return true;
}

void LoseLayer::SetViewNormalMode() {
    showLoseOrDrawRewards();
}
