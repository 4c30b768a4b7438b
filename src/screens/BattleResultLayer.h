#pragma once
// What the three result screens share. A result screen reports the fight to the server as it
// enters the scene, keeps its panel above the window until the answer (or its failure) has come,
// then drops the panel in; closing it leaves the battle for the stage list (campaign), the arena
// (arena fights) or the friend list (friend fights) and lets the battle clean up.
#include <string>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class ModelCampaignSection;

class BattleResultLayer : public engine::UILayer {
public:
    static constexpr float DROP_SECONDS = 0.5f;

    // The panel drops to the window centre.
    void layerAnimation();
    // The rewards of a campaign fight.
    virtual void SetViewNormalMode() = 0;
    void getUpdateStageCallBack(const engine::PlistValue* answer);
    void getPVPCallBack(const engine::PlistValue* answer);
    void onClickCloseCallBack(engine::Widget* sender, engine::TouchEventType type);

    int getFightResult() const { return fightResult; }
    engine::Widget* getPanel() const { return panel; }
    bool isCampaign() const { return campaign; }

    // What tells the three screens apart.
    struct Kind {
        const char* campaignLayout;
        const char* pvpLayout;
        const char* panelName;
        const char* sound;
        const char* pvpText;
        int fightResult;
    };

protected:
    BattleResultLayer() = default;
    bool initWith(const Kind& kind);
    void onEnter() override;
    // A successful "updateStageProcess.php" answer, before the rewards are shown.
    virtual void onStageAnswer(const engine::PlistValue& answer) {}
    // The defeat and draw screens: in the campaign the text is hidden and no gold is shown; after
    // an arena or friend fight only the screen's text shows.
    void initLoseOrDraw(const Kind& kind);
    // The defeat and draw rewards: nothing. The server pays no gold for a fight that was not won, so
    // the screen shows 0 and credits nothing.
    void showLoseOrDrawRewards();
    // The stage that was fought; null when the campaign has no such stage.
    static ModelCampaignSection* FoughtSection();

    engine::Widget* root = nullptr;
    engine::Widget* panel = nullptr;
    bool campaign = true;
    int fightResult = 0;
};
