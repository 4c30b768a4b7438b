#pragma once
// The campaign's line choice (scene 6): the main line on the left, the branch line on the right,
// each with the stages cleared of all it holds. Entering asks the server for the player's progress
// and rebuilds the progress record from the answer; only then do both panels slide in. A refusal or
// no answer shows the message window, and closing it goes back to the main menu.
#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class PublicTopLayer;

class MainBranchScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "MainBranchUI_1.ExportJson";
    static constexpr int TAG_MAIN = 11;
    static constexpr int TAG_BRANCH = 22;
    static constexpr float SLIDE_SECONDS = 0.5f;

    static MainBranchScene* create();

    void getStageInfoCallBack(const engine::PlistValue* answer);
    void inBtnClick(engine::Widget* sender, engine::TouchEventType type);
    // Both panels slide to the window centre and the top bar comes in.
    void layerAnimation(bool show);

    engine::Widget* getLeftPanel() const { return leftPanel; }
    engine::Widget* getRightPanel() const { return rightPanel; }

protected:
    MainBranchScene() = default;
    bool init() override;
    void onEnter() override;

private:
    void fillPanel(engine::Widget* panel, int tag, bool isMain);

    PublicTopLayer* topBar = nullptr;
    engine::Widget* leftPanel = nullptr;
    engine::Widget* rightPanel = nullptr;
};
