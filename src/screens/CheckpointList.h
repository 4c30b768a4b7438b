#pragma once
// The stage list of a chapter: one item per stage with its map picture (grey while the stage is
// closed), its name, its reward and its fight button; three items show at a time, and a drag snaps
// to whole pages.
#include <functional>
#include <string>

#include "screens/CUiListByHideUnvisible.h"

class CheckpointScene;

class CheckpointList : public CUiListByHideUnvisible {
public:
    static constexpr const char* ITEM_LAYOUT = "List_Line3.ExportJson";
    static constexpr float LIST_HEIGHT = 483.56158f;
    static constexpr int ITEMS_PER_PAGE = 3;
    static constexpr float DEFINITION_SCALE = 0.5926f;
    static constexpr float SCROLL_SECONDS = 0.5f;
    static constexpr float SNAP_SECONDS = 0.2f;

    using FightHandler = std::function<void(engine::Widget* sender, engine::TouchEventType type)>;

    static CheckpointList* create(CheckpointScene* scene);

    // One item per stage of the current chapter; fightHandler hears the fight buttons.
    void initData(engine::Ref* target, FightHandler fightHandler);
    // The item of stage index i (from 0) of the current chapter, autoreleased; null when its layout
    // cannot be read.
    engine::Widget* buildItem(int i);
    // On the frame after filling: remembers the content's offset, connects the fight buttons and
    // scrolls towards the current stage.
    void ExternalSetData(float offset);
    // A drag or flick has ended: the content moves to the nearest whole page.
    void judgeScrollEnable();

    // Where the list scrolls for the current stage s of n stages, in percent (0 the top), or a
    // negative value when every stage fits on one page and the list stays where it is.
    static int ScrollPercent(int s, int n);

    int getItemCount() const { return itemCount; }
    float getInitialOffset() const { return initialOffset; }

protected:
    CheckpointList() = default;
    bool initWith(CheckpointScene* scene);
    void onTouchEndedAt(engine::Vec2 worldPoint, bool inside) override;

private:
    void moveContentTo(float y, float seconds);

    CheckpointScene* scene = nullptr;
    engine::Ref* fightTarget = nullptr;
    FightHandler fightHandler;
    std::string itemLayout;
    float initialOffset = 0;
    int itemCount = 0;
};
