/*
 * Decides which items of a scrolling list are drawn by testing their rectangles against the list's
 * area. The test runs on the scroll events and after the base class's refreshView, so it sees the
 * positions that the layout has set.
 */
#include "screens/CUiListByHideUnvisible.h"

CUiListByHideUnvisible* CUiListByHideUnvisible::create() {
    return createWith(new CUiListByHideUnvisible());
}

bool CUiListByHideUnvisible::init() {
    if (!ListView::init()) return false;
    // The base version is named because this class's own addEventListener only stores the screen's
    // listener, which this lambda calls last.
    ListView::addEventListener([this](engine::ScrollView* sender, EventType type) {
        checkItemVisible();
        if (screenListener) screenListener(sender, type);
    });
    return true;
}

void CUiListByHideUnvisible::addEventListener(EventListener listener) {
    screenListener = std::move(listener);
}

void CUiListByHideUnvisible::pushBackCustomItem(engine::Widget* item) {
    if (!item) return;
    item->setVisible(false);
    ListView::pushBackCustomItem(item);
}

void CUiListByHideUnvisible::refreshView() {
    ListView::refreshView();
    checkItemVisible();
}

void CUiListByHideUnvisible::checkItemVisible() {
    const engine::Vec2 inner = getInnerContainer() ? getInnerContainer()->getPosition() : engine::Vec2();
    const engine::Size area = getContentSize();
    for (engine::Widget* item : getItems()) {
        // Item boxes are relative to the inner container: with the container at y -300 and a list
        // 400 high, a 100 high item at 650 spans 350 to 450 and stays visible.
        const engine::Rect box = item->boundingBox();
        const float left = inner.x + box.origin.x;
        const float bottom = inner.y + box.origin.y;
        const bool overlaps = left < area.width && left + box.size.width > 0 && bottom < area.height &&
                              bottom + box.size.height > 0;
        item->setVisible(overlaps);
    }
}
