#pragma once
// The army editor's horizontal strip of unit types. It scrolls only while its scroll switch is on:
// touching it turns the switch on, and a figure picked up from it turns the switch off, so that a
// drag carries the figure instead of the strip.
#include "screens/CUiListByHideUnvisible.h"

class ArmyActorList : public CUiListByHideUnvisible {
public:
    static constexpr float WIDTH = 622.23f, HEIGHT = 94.816f;
    // The horizontal travel after which a finger scrolls the strip instead of picking a figure up.
    static constexpr float SCROLL_DISTANCE = 100;

    static ArmyActorList* create();

    void SetScrollBool(bool on);
    bool GetScrollBool() const { return scrollOn; }

    bool interceptsDrag(engine::Vec2 startWorld, engine::Vec2 nowWorld) const override;

protected:
    ArmyActorList() = default;
    bool init() override;

private:
    bool scrollOn = true;
};
