#pragma once
// The battle screen: the background the player pans and zooms, the field panel the battle is drawn
// in, the make-war / give-up button, pause, the two speeds, the clock and the data panel of the last
// touched figure. It drives the turn loop once a frame from the moment war is declared until the
// result is shown, and it is what the battle reports its clock, touches and result to.
#include <functional>
#include <string>

#include "battle/BattleScreenHooks.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/RefPtr.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/UILayer.h"
#include "engine/Widget.h"
#include "model/KV_MetaUnit.h"

class UnitView;

class CBattleLayer : public engine::Layer, public BattleScreenHooks {
public:
    // Where the screen is in the battle's life.
    enum class State { Waiting, Running, Paused, GiveUpQuestion, Ended };

    static constexpr const char* LAYOUT_FILE = "BattleUI_1.ExportJson";
    static constexpr const char* UPDATE_KEY = "CBattleLayer::Update";
    static constexpr int BACKGROUND_COUNT = 6;
    // The data panel's figure scale by creature footprint.
    static constexpr float LARGE_ARTILLERY_SCALE = 0.94816f;  // six and three cells
    static constexpr float HUGE_ARTILLERY_SCALE = 0.53334f;   // nine cells
    static constexpr float FIGURE_SCALE = 1.1852f;
    // Where the fight-starting screens put the display layer in the field panel, counted from the
    // panel's centre, and the field panel's scale. The grid's middle column stands in the middle of
    // the screen, its bottom row just above the data panel and its top row below the ground line of
    // every background (misc/btlbg), so that the six rows fill the screen between the top bar and
    // the data panel and the battle runs across the whole width.
    static constexpr float DISPLAY_LAYER_X = -205.0396f, DISPLAY_LAYER_Y = 198.0f;
    static constexpr float FIELD_PANEL_SCALE = 0.9f;
    static constexpr const char* TEAM_COLOURS_KEY = "CBattleLayer::TeamColours";

    // The result screens are built by the result layer's owner: given the result (1 victory,
    // 2 defeat, 3 draw), a layer to put on layerMain, or null. Without a maker nothing is shown.
    using ResultLayerMaker = std::function<engine::Node*(int result)>;
    static ResultLayerMaker resultLayerMaker;

    static CBattleLayer* create();

    engine::UILayer* GetBtlUILayerMain() const { return layerMain; }
    engine::Node* GetFuckMeLayer() override { return fieldPanel; }
    // The field panel takes the display layer at the place and scale of the battlefield.
    void PlaceDisplayLayer(engine::Node* displayLayer);

    // The per-frame step of the battle.
    void Update(float dt);
    // The clock of the current battle's turn count.
    void ResetBtlTimer();
    void ResetBtlTimer(int turnCount) override;
    // "mm:ss" of a turn count: one turn is one second.
    static std::string ClockText(int turnCount);
    void ShowBattleUnitData(KV_MetaUnit* unit) override;
    // The battle is decided: the per-frame update stops and the result screen is put on top.
    void ShowResult(int result) override;
    // Colours a label by equipment rarity; an unknown rarity leaves it as it is.
    static void SetLabelColor(engine::Widget* label, int rarity);
    void CheckOffsetUnit();
    // Every figure on the field wears its side's colour; summons and risen figures get theirs on the
    // frame they appear.
    void ShowTeamColours();

    void onClickMakeWar(engine::Widget* sender, engine::TouchEventType type);
    void onClickPause(engine::Widget* sender, engine::TouchEventType type);
    void onClickSetSpeed(engine::Widget* sender, engine::TouchEventType type);
    void onClickGiveUp(engine::Widget* sender, engine::TouchEventType type);
    void giveUpCallBack(int result);

    State GetState() const { return state; }

    engine::UILayer* layerMain = nullptr;
    engine::Node* makeWarFrame = nullptr;
    engine::ImageView* background = nullptr;
    engine::Widget* fieldPanel = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* speed1Button = nullptr;
    engine::Button* speed2Button = nullptr;
    UnitView* dataView = nullptr;
    engine::TextAtlas* coolingLabel = nullptr;
    engine::TextAtlas* rangeLabel = nullptr;
    engine::TextAtlas* bloodLabel = nullptr;
    engine::TextAtlas* usedPointsLabel = nullptr;
    engine::Text* creatureLabel = nullptr;
    engine::Text* weaponLabel = nullptr;
    engine::Text* shieldLabel = nullptr;
    engine::Text* armorLabel = nullptr;
    engine::Text* mountsLabel = nullptr;
    engine::Widget* attackPanel = nullptr;
    engine::Widget* defensePanel = nullptr;
    engine::Widget* templateArmy = nullptr;
    // Held: the figure that was touched may leave the field while its data is still shown.
    engine::RefPtr<KV_MetaUnit> shownUnit;

protected:
    CBattleLayer() = default;
    bool init() override;
    // The field stands still until the make-war button (see BattleGlobal::HoldField).
    bool HoldsFieldUntilStart() const override { return true; }

private:
    void showPausePictures();
    void showStartPictures();

    engine::Button* makeWarButton = nullptr;
    State state = State::Waiting;
};
