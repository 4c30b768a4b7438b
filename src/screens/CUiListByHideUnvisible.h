#pragma once
// A list view that hides the items scrolled out of its area, so that long lists draw only what
// shows. After every layout pass and every scroll an item is visible exactly when its rectangle
// overlaps the list's own area.
#include "engine/ListView.h"

class CUiListByHideUnvisible : public engine::ListView {
public:
    static CUiListByHideUnvisible* create();

    // The item starts hidden until a layout pass finds it inside the area.
    void pushBackCustomItem(engine::Widget* item);
    void checkItemVisible();
    void refreshView() override;
    // The screen's own scroll listener hears the events after the items were checked.
    void addEventListener(EventListener listener);

protected:
    CUiListByHideUnvisible() = default;
    bool init() override;

private:
    EventListener screenListener;
};
