/*
 * Sets up the shared battle result base with the draw's layout, sound and message, and leaves
 * widgets and rewards to its lose-or-draw methods.
 */
#include "screens/DogfallLayer.h"

namespace {
const BattleResultLayer::Kind kKind{
    "DogfallUI_1.ExportJson", "DogfallUI_1.ExportJson", "Panel_Dogfall", "SFX_LOSE", "ID_MSG_PVPDRAW", 3};
}

DogfallLayer* DogfallLayer::create() {
    return createWith(new DogfallLayer());
}

bool DogfallLayer::init() {
    if (!initWith(kKind)) return false;
    initLoseOrDraw(kKind);
    return true;
}

void DogfallLayer::SetViewNormalMode() {
    showLoseOrDrawRewards();
}
