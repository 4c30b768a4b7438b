#include "screens/ArmyActorList.h"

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
    return scrollOn && CUiListByHideUnvisible::interceptsDrag(startWorld, nowWorld);
}
