#pragma once
// The chapter map with the stage list (scene 7). The map centres on the current stage; the list
// shows the chapter's stages, open ones with a pulsing fight button. Choosing a stage opens the
// army chooser, then the story; the story's fight button asks the server for the fight and, once
// granted, builds the battle with the chosen army against the stage's army.
#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "engine/UILayer.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

class CheckpointLineupLayer;
class CheckpointList;
class PlotLayer;
class PublicTopLayer;

class CheckpointScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "CheckPointUI_1.ExportJson";
    static constexpr float DEFINITION_SCALE = 0.5926f;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float LIST_Y = 14;
    static constexpr float LOADING_FONT_SIZE = 106.668f;

    static CheckpointScene* create();

    void onClickPrevious(engine::Widget* sender, engine::TouchEventType type);
    void onClickNext(engine::Widget* sender, engine::TouchEventType type);
    void onClickFightCallBack(engine::Widget* sender, engine::TouchEventType type);
    void armySelectedCallBack();
    void clickFinishAnimation(engine::Widget* item, int index);
    void clickFinishCallFunc();
    void bringInPlot();
    void fightAnimation(engine::Node* plot);
    void fightLogic();
    void getStageFightCallBack(const engine::PlistValue* answer);
    // A fresh list for the current chapter, placed at its shown place.
    void ResetList();
    void layerAnimation(bool show);
    // Moves the map so that the current stage's map point comes to the window centre.
    void focusMapOnCurrentStage();

    engine::Widget* getMapPanel() const { return mapPanel; }
    CheckpointList* getList() const { return list; }
    PlotLayer* getPlotLayer() const { return plotLayer; }
    CheckpointLineupLayer* getLineupLayer() const { return lineupLayer; }
    int getChosenIndex() const { return chosenIndex; }

protected:
    CheckpointScene() = default;
    bool init() override;
    void onEnter() override;

private:
    void refreshChapterTexts();
    void newList(bool below);
    void startBattle();
    void showLoadingText();

    PublicTopLayer* topBar = nullptr;
    PlotLayer* plotLayer = nullptr;
    CheckpointList* list = nullptr;
    CheckpointLineupLayer* lineupLayer = nullptr;
    engine::Widget* mapPanel = nullptr;
    int chosenIndex = -1;

    engine::Widget* titlePanel = nullptr;
    engine::Node* currentItem = nullptr;
};
