#pragma once
// The story told before a campaign fight: the stage's figures walk in one after the other and fade
// up, the story text scrolls up line by line, and the fight button starts the fight.
#include <functional>
#include <utility>
#include <vector>

#include "engine/UILayer.h"

namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine

class CheckpointScene;

class PlotLayer : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "PlotUI_1.ExportJson";
    static constexpr float DEFINITION_SCALE = 0.5926f;
    static constexpr float WALK_IN_DISTANCE = 106.668f;
    static constexpr float DROP_SECONDS = 0.5f;
    static constexpr int FADE_IN_STEP = 10;
    static constexpr int FADE_OUT_STEP = 20;

    using FightCallBack = std::function<void(engine::Node* plot)>;

    // The story of stage index + 1 of the current chapter.
    static PlotLayer* create(CheckpointScene* scene, int index, FightCallBack onFight);

    void drawScenario();
    void onClickPlotFight(engine::Widget* sender, engine::TouchEventType type);
    void update(float dt) override;
    // The figures fade away (the fight is starting).
    void startFadeOut() { fadingOut = true; }

    const std::vector<std::pair<float, engine::Sprite*>>& getImages() const { return images; }

protected:
    PlotLayer() = default;
    bool initWith(CheckpointScene* scene, int index, FightCallBack onFight);
    void onEnter() override;

private:
    CheckpointScene* scene = nullptr;
    FightCallBack onFight;
    int stageIndex = 0;
    std::vector<std::pair<float, engine::Sprite*>> images;  // remaining delay (s), figure
    bool fadingOut = false;
    engine::Widget* panel = nullptr;
    engine::Widget* light = nullptr;
    engine::Widget* fightButton = nullptr;
};
