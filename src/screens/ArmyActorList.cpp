#include "screens/ArmyActorList.h"

#include <cmath>

ArmyActorList* ArmyActorList::create() {
    return createWith(new ArmyActorList());
}

bool ArmyActorList::init() {
    if (!CUiListByHideUnvisible::init()) return false;
    setDirection(Direction::Horizontal);
    setGravity(Gravity::Center);
    setContentSize({WIDTH, HEIGHT});
    setTouchEnabled(true);
    return true;
}

void ArmyActorList::SetScrollBool(bool on) {
    scrollOn = on;
}

bool ArmyActorList::interceptsDrag(engine::Vec2 startWorld, engine::Vec2 nowWorld) const {
    // A finger that wanders a little while it waits to pick a figure up is not scrolling yet.
    return scrollOn && std::fabs(nowWorld.x - startWorld.x) > SCROLL_DISTANCE &&
           CUiListByHideUnvisible::interceptsDrag(startWorld, nowWorld);
}
