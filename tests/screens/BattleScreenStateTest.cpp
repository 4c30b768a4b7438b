/*
 * Drives a battle screen with scripted taps and stepped frames and checks what the player would
 * see: the waiting, running, paused, give-up and ended states, the speed buttons, the clock, the
 * zoomed background and the data of a touched figure. One fixture sets up two armies and records
 * the reported result, so its tests follow real turns. The other sends finger events straight to
 * the dispatcher to exercise zoom and pan. The remaining tests call static helpers directly,
 * without a battle. Many checks build on the state left by the taps before them, so the order
 * inside a test matters.
 */
#include <cmath>

#include "BattleScreenFixture.h"
#include "screens/KVUtilsPanel.h"
#include "screens/TouchesLayer.h"
#include "screens/GeneralPopWindowLayer.h"

namespace {

using battle::Placement;

// Finds the open question by its type among the direct children of the main UI layer. Null means
// that no question is open, which the cancel test uses to check that the window has gone.
GeneralPopWindowLayer* questionOn(CBattleLayer* screen) {
    for (engine::Node* child : screen->GetBtlUILayerMain()->getChildren())
        if (auto* window = dynamic_cast<GeneralPopWindowLayer*>(child)) return window;
    return nullptr;
}

class BattleScreenStates : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        // Far apart: many turns of marching before anything is decided.
        mine = army({{1, 0, 0}, {1, 1, 2}});
        theirs = army({{1, 0, 1}});
        // The armies are passed as raw pointers, while the fixture's RefPtr members keep a
        // reference to both for the whole test.
        buildBattle(mine.get(), theirs.get());
        // An empty node stands in for the result layer, and the result goes into a list. Comparing
        // the whole list therefore also proves that the result was reported exactly once.
        CBattleLayer::resultLayerMaker = [this](int result) {
            results.push_back(result);
            return engine::Node::create();
        };
    }
    engine::Button* makeWar() const {
        return dynamic_cast<engine::Button*>(screen->GetBtlUILayerMain()->getWidgetByName("Button_MakeWar"));
    }
    // Tells whether the screen's update is scheduled, which is not the same as turns being played:
    // a paused battle stays scheduled, while a waiting or ended one does not.
    bool updating() const { return screen->isScheduled(CBattleLayer::UPDATE_KEY); }

    engine::RefPtr<KV_MetaArmy> mine, theirs;
    std::vector<int> results;
};

// The same button first declares war and later offers to give up, so its textures must change
// along with the state. The start button takes no touch until then, as there is nothing to pause.
TEST_F(BattleScreenStates, WaitingUntilWarIsDeclaredThenRunning) {
    EXPECT_EQ(screen->GetState(), CBattleLayer::State::Waiting);
    EXPECT_FALSE(screen->startButton->isTouchEnabled());
    EXPECT_FALSE(updating());
    ASSERT_NE(screen->makeWarFrame, nullptr);
    step(30);  // the frame blinks
    EXPECT_LT(screen->makeWarFrame->getOpacity(), 255);
    // Even after 150 frames in total no turn may have passed, since waiting ends with the tap and
    // not with time.
    step(120);
    EXPECT_EQ(turns(), 0);

    play("tap Button_MakeWar\n");
    EXPECT_EQ(screen->GetState(), CBattleLayer::State::Running);
    EXPECT_TRUE(updating());
    EXPECT_TRUE(screen->startButton->isTouchEnabled());
    EXPECT_EQ(screen->startButton->getNormalTexture(), "BattleUI/btn_pause.png");
    EXPECT_EQ(screen->startButton->getPressedTexture(), "BattleUI/btn_pause_selected.png");
    EXPECT_EQ(makeWar()->getNormalTexture(), "BattleUI/btn_giveup.png");
    EXPECT_EQ(makeWar()->getPressedTexture(), "BattleUI/btn_giveup_selected.png");
    // Both the screen's own pointer and the widget tree are checked, so a frame that was removed
    // but is still pointed to, or forgotten but still shown, would fail.
    EXPECT_EQ(screen->makeWarFrame, nullptr);
    EXPECT_EQ(screen->GetBtlUILayerMain()->getWidgetByName("Image_MakeWarFrame"), nullptr);
    step(240);
    EXPECT_GT(turns(), 0);
}

TEST_F(BattleScreenStates, PauseStopsTheTurnsAndTheClockAndResumes) {
    play("tap Button_MakeWar\nwait 120\ntap Button_Start\n");
    EXPECT_EQ(screen->GetState(), CBattleLayer::State::Paused);
    EXPECT_TRUE(BattleGlobal::instance().isPaused);
    EXPECT_EQ(screen->startButton->getNormalTexture(), "BattleUI/btn_start.png");
    EXPECT_EQ(screen->startButton->getPressedTexture(), "BattleUI/btn_start_selected.png");
    EXPECT_TRUE(updating());  // scheduled, skipping the turn loop
    step(10);                 // nothing on the field moves meanwhile
    // The turn count and the clock text are sampled together and must both be unchanged 300 frames
    // later. The turn count serves again after resuming, when it must have grown.
    const int paused = turns();
    const std::string clock = screen->timeLabel->getString();
    step(300);
    EXPECT_EQ(turns(), paused);
    EXPECT_EQ(screen->timeLabel->getString(), clock);

    play("tap Button_Start\nwait 240\n");
    EXPECT_EQ(screen->GetState(), CBattleLayer::State::Running);
    EXPECT_FALSE(BattleGlobal::instance().isPaused);
    EXPECT_EQ(screen->startButton->getNormalTexture(), "BattleUI/btn_pause.png");
    EXPECT_GT(turns(), paused);
}

// Cancelling leads to Running in both passes: a pause made before the question is not restored.
TEST_F(BattleScreenStates, CancellingTheGiveUpQuestionResumesAlsoWhenPausedBefore) {
    for (const char* before : {"", "tap Button_Start\n"}) {
        SCOPED_TRACE(before[0] ? "paused before" : "running before");
        // Both passes use one screen. The first finds it Waiting, so it taps Button_MakeWar twice,
        // to declare war and then to ask. The second finds it Running after the first pass's
        // cancel, so it taps Button_Start to pause and Button_MakeWar once to ask.
        play(std::string("wait 1\n") +
             (screen->GetState() == CBattleLayer::State::Waiting ? "tap Button_MakeWar\n" : "") + before +
             "tap Button_MakeWar\nwait 30\n");
        EXPECT_EQ(screen->GetState(), CBattleLayer::State::GiveUpQuestion);
        EXPECT_TRUE(BattleGlobal::instance().isPaused);
        EXPECT_EQ(screen->startButton->getNormalTexture(), "BattleUI/btn_start.png");
        GeneralPopWindowLayer* question = questionOn(screen.get());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getWindowKind(), GeneralPopWindowLayer::POPWINDOW_CONFIRM_CANCEL);
        // The open question must hold the battle like a pause does, so 200 further frames may not
        // add a turn.
        const int asked = turns();
        step(200);
        EXPECT_EQ(turns(), asked);

        play("tap Button_Cancel\nwait 30\n");
        EXPECT_EQ(screen->GetState(), CBattleLayer::State::Running);
        EXPECT_FALSE(BattleGlobal::instance().isPaused);
        EXPECT_EQ(screen->startButton->getNormalTexture(), "BattleUI/btn_pause.png");
        EXPECT_EQ(questionOn(screen.get()), nullptr);
        EXPECT_TRUE(results.empty());
    }
}

// Three taps lead here: declare war, ask to give up, confirm. The defeat must be in the round
// manager, be reported once and stop the update, without waiting for another turn.
TEST_F(BattleScreenStates, ConfirmingTheGiveUpQuestionIsADefeatAtOnce) {
    play("tap Button_MakeWar\nwait 60\ntap Button_MakeWar\nwait 30\ntap Button_Confirm\n");
    EXPECT_EQ(BattleGlobal::instance().roundManager->result, RoundManager::RESULT_DEFEAT);
    EXPECT_EQ(results, std::vector<int>{RoundManager::RESULT_DEFEAT});
    EXPECT_EQ(screen->GetState(), CBattleLayer::State::Ended);
    EXPECT_FALSE(updating());
}

TEST_F(BattleScreenStates, TheSpeedButtonsSwitchInEveryStateAndTheChosenOneIsDisabled) {
    BattleGlobal& global = BattleGlobal::instance();
    EXPECT_FALSE(screen->speed1Button->isTouchEnabled());
    EXPECT_TRUE(screen->speed2Button->isTouchEnabled());
    play("tap Button_Speed2\n");  // while waiting
    EXPECT_TRUE(global.isFastSpeed);
    EXPECT_FALSE(screen->speed2Button->isTouchEnabled());
    EXPECT_FALSE(screen->speed2Button->isBright());
    EXPECT_TRUE(screen->speed1Button->isTouchEnabled());
    EXPECT_EQ(screen->speed2Button->getCurrentTexture(), "BattleUI/btn_speed2_selected.png");
    play("tap Button_Speed2\n");  // already chosen: takes no touch
    EXPECT_TRUE(global.isFastSpeed);
    // Declaring war and then tapping Button_Start brings the screen to Paused before the speed
    // changes back, so the switch is tested in a second state.
    play("tap Button_MakeWar\ntap Button_Start\ntap Button_Speed1\n");  // while paused
    EXPECT_FALSE(global.isFastSpeed);
    EXPECT_FALSE(screen->speed1Button->isTouchEnabled());
    EXPECT_TRUE(screen->speed2Button->isTouchEnabled());
}

TEST_F(BattleScreenStates, TheClockCountsOneSecondPerCompletedTurn) {
    EXPECT_EQ(screen->timeLabel->getString(), "00:00");
    // The loop below steps single frames and stops at the first one that completes a turn. The
    // label must already read 00:01 then, so it has to be refreshed in the same frame as the turn
    // count.
    play("tap Button_MakeWar\n");
    while (turns() < 1) step(1);
    EXPECT_EQ(screen->timeLabel->getString(), "00:01");
}

// One turn is one second: 75 turns are 1 minute and 15 seconds, "01:15". Minutes are padded to two
// digits but never carried into hours, so 6000 turns give "100:00".
TEST(BattleClock, MinutesAndSecondsOfTheTurnCount) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},   {9, "00:09"},    {10, "00:10"},
                                                 {59, "00:59"},  {75, "01:15"},   {300, "05:00"},
                                                 {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}};
    for (const auto& [turn, text] : cases) EXPECT_EQ(CBattleLayer::ClockText(turn), text) << turn;
}

class BattleScreenTouches : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        buildScreen();
        touches = nullptr;
        for (engine::Node* child : screen->getChildren())
            if (auto* t = dynamic_cast<TouchesLayer*>(child)) touches = t;
        // The tests dereference this pointer. A fatal failure in SetUp makes GoogleTest skip the
        // test body, so a missing layer is reported rather than dereferenced.
        ASSERT_NE(touches, nullptr);
    }
    // Fingers go down, move and lift on the sky, where no widget takes them.
    static engine::TouchDispatcher& fingers() { return engine::Director::instance().getTouchDispatcher(); }
    void drag(float fromX, float toX) {
        fingers().touchBegan(1, {fromX, kSky});
        fingers().touchMoved(1, {toX, kSky});
        fingers().touchEnded(1, {toX, kSky});
    }
    // Two fingers at a and b, the second then moved to each of bs in turn.
    void pinch(float a, float b, std::initializer_list<float> bs) {
        // Both fingers must be down before the first move. That move only sets the distance to
        // compare with, so a pinch needs at least two entries in bs to change the zoom.
        fingers().touchBegan(1, {a, kSky});
        fingers().touchBegan(2, {b, kSky});
        for (float x : bs) fingers().touchMoved(2, {x, kSky});
        // The second finger lifts where it last moved to, or at b when bs is empty, so that
        // lifting adds no jump of its own.
        fingers().touchEnded(2, {bs.size() ? *(bs.end() - 1) : b, kSky});
        fingers().touchEnded(1, {a, kSky});
    }
    float backgroundX() const { return screen->background->getPositionX(); }

    static constexpr float kSky = 540;
    static constexpr float W = 1136;
    TouchesLayer* touches = nullptr;
};

// At zoom 1 the background is exactly as wide as the view, so its left and right limits meet at W
// / 2 and a drag of 300 has no room to move it.
TEST_F(BattleScreenTouches, AtZoomOneTheBackgroundDoesNotPan) {
    EXPECT_FLOAT_EQ(touches->zoom, 1.0f);
    EXPECT_TRUE(touches->pinchStart);
    drag(500, 800);
    EXPECT_FLOAT_EQ(backgroundX(), W / 2);
    EXPECT_FLOAT_EQ(screen->background->getPositionY(), 320);
}

TEST_F(BattleScreenTouches, APinchStopsAtItsBoundsAndADragAtFullZoomStaysInside) {
    // 300 apart at the first move, then 350: 7/6; then 500 would be 5/3, held at 1.33.
    pinch(400, 600, {700, 750});
    EXPECT_NEAR(touches->zoom, 350.0f / 300.0f, 1e-5);
    EXPECT_NEAR(screen->background->getScaleX(), 350.0f / 300.0f, 1e-5);
    // Each pinch starts with a new reference distance. Here the move to 750 sets 350 and the move
    // to 900 gives 500, so the zoom of 7/6 times 500/350 would reach 5/3.
    pinch(400, 750, {750, 900});
    EXPECT_FLOAT_EQ(touches->zoom, 1.33f);
    EXPECT_FLOAT_EQ(screen->background->getScaleX(), 1.33f);
    drag(300, 900);
    // At zoom 1.33 half the background is 0.665 W wide. Its centre may go right until the left
    // edge meets the view's edge, at 0.665 W or 755.44, and left until W - 0.665 W, which is
    // 380.56.
    EXPECT_NEAR(backgroundX(), 0.665f * W, 1e-3);
    drag(900, 100);
    EXPECT_NEAR(backgroundX(), 0.335f * W, 1e-3);
    // Fingers closing in stop at zoom 1; the background comes back inside its bounds.
    pinch(300, 900, {900, 400});
    // The distance falls from 600 to 100, so the zoom would be 1.33 / 6, about 0.22, without the
    // lower bound.
    EXPECT_FLOAT_EQ(touches->zoom, 1.0f);
    EXPECT_FLOAT_EQ(backgroundX(), W / 2);
    EXPECT_FLOAT_EQ(screen->background->getPositionY(), 320);
}

TEST_F(BattleScreenTouches, TwoFingersOnOnePointKeepTheZoom) {
    pinch(500, 500, {500, 600, 650});
    // 0 apart gives nothing to compare with; from 100 to 150 zooms by 1.5, held at 1.33.
    EXPECT_TRUE(std::isfinite(touches->zoom));
    EXPECT_FLOAT_EQ(touches->zoom, 1.33f);
    EXPECT_TRUE(std::isfinite(backgroundX()));
}

// The list holds ten values. Zeros take no place, yet an icon keeps the number of its value's
// position: index 1 shows icon 2 and index 9 shows icon 10, though they stand in rows one and
// three.
TEST(PropertyPanel, ShowsTheNonZeroValuesInColumnsOfFiveWithTheirIcons) {
    engine::Director::instance().reset();
    engine::RefPtr<engine::Layout> panel(engine::Layout::create());
    panel->setContentSize({150, 160});
    panel->addChild(engine::Widget::create());  // an old entry goes
    const int three[] = {0, 3, 0, -2, 0, 0, 0, 0, 0, 5};
    KVUtils::SetupPropertyPanel(panel.get(), three);
    ASSERT_EQ(panel->getChildrenCount(), 6u);
    struct Entry {
        int icon;
        const char* text;
        engine::Color3B color;
    };
    const Entry expected[] = {
        {2, "+3", {255, 210, 140}}, {4, "-2", {205, 9, 7}}, {10, "+5", {255, 210, 140}}};
    for (int k = 0; k < 3; ++k) {
        // Children come in pairs, the icon before its label, so entry k is found at 2k and 2k + 1.
        auto* icon = dynamic_cast<engine::ImageView*>(panel->getChildren()[2 * k]);
        auto* label = dynamic_cast<engine::Text*>(panel->getChildren()[2 * k + 1]);
        ASSERT_TRUE(icon && label) << k;
        EXPECT_EQ(icon->getTextureFile(),
                  "CreateSoldierUI/AttributeIcon/attr_icon_" + std::to_string(expected[k].icon) + ".png");
        EXPECT_EQ(label->getString(), expected[k].text);
        EXPECT_EQ(label->getColor(), expected[k].color);
        EXPECT_EQ(label->getFontName(), "微软雅黑");
        EXPECT_FLOAT_EQ(label->getFontSize(), 16);
        // Five rows share the height of 160, so each takes 32. The third entry, k = 2, lies at 160
        // - 12.4446 - 64 = 83.5554.
        const float y = 160 - 12.4446f - k * 32.0f;
        EXPECT_NEAR(icon->getPositionX(), 12.4446f, 1e-4);
        EXPECT_NEAR(label->getPositionX(), 56.8896f, 1e-4);
        EXPECT_NEAR(icon->getPositionY(), y, 1e-3);
        EXPECT_NEAR(label->getPositionY(), y, 1e-3);
    }

    const int six[] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    KVUtils::SetupPropertyPanel(panel.get(), six);
    // Six entries make twelve children. Eighteen would mean that the six from the first call had
    // been kept.
    ASSERT_EQ(panel->getChildrenCount(), 12u);
    const engine::Node* sixthIcon = panel->getChildren()[10];
    // The sixth entry starts the second column: it moves right by half the panel's width, 75, and
    // returns to the top row.
    EXPECT_NEAR(sixthIcon->getPositionX(), 75 + 12.4446f, 1e-4);
    EXPECT_NEAR(sixthIcon->getPositionY(), 160 - 12.4446f, 1e-3);

    KVUtils::SetupPropertyPanel(panel.get(), nullptr);  // an absent stat list
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    engine::Director::instance().stepFrames(1);  // the autoreleased entries go
}

TEST(RarityColour, KnownRaritiesColourTheLabelAndOthersLeaveIt) {
    engine::Director::instance().reset();
    engine::RefPtr<engine::Text> label(engine::Text::create());
    const std::pair<int, engine::Color3B> cases[] = {
        {1, {255, 255, 255}}, {2, {9, 205, 7}}, {3, {4, 204, 254}}, {4, {135, 16, 247}}, {5, {255, 153, 0}}};
    for (const auto& [rarity, colour] : cases) {
        // A colour that no rarity uses is set before each call, so a label that was left alone can
        // be told from one that was coloured.
        label->setColor({1, 2, 3});
        CBattleLayer::SetLabelColor(label.get(), rarity);
        EXPECT_EQ(label->getColor(), colour) << rarity;
    }
    for (int rarity : {0, 6, -1}) {
        label->setColor({1, 2, 3});
        CBattleLayer::SetLabelColor(label.get(), rarity);
        EXPECT_EQ(label->getColor(), (engine::Color3B{1, 2, 3})) << rarity;
    }
    engine::Director::instance().stepFrames(1);
}

}  // namespace

namespace {

// The screen point of a figure on cell (c, r), by the placement of the display layer.
engine::Vec2 screenOfCell(const GridCase* cell) {
    // The cell's position is scaled by 0.77 around the view's centre (568, 320). One unit of pos.x
    // therefore moves the point by about 26.5 and one unit of pos.y by about 45.6.
    return {568 + 0.77f * (-205.0396f - 568 + cell->pos.x * 34.3708f),
            320 + 0.77f * (189.63199f - 320 + cell->pos.y * 59.26f)};
}

std::string tapOn(const KV_Actor* a) {
    const engine::Vec2 p = screenOfCell(a->cell);
    // A little above the feet: the figure's body.
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y + 15) + "\n";
}

TEST_F(BattleScreenStates, TouchingAFigureShowsItsUnitAndTheSameFigureAgainChangesNothing) {
    KV_Actor* first = actor(BattleGlobal::TEAM1, 0, 0);
    KV_Actor* second = actor(BattleGlobal::TEAM1, 0, 1);
    ASSERT_NE(first->Unit(), second->Unit());  // every figure has its own copy of its unit
    play(tapOn(first));
    ASSERT_EQ(screen->shownUnit.get(), first->Unit());
    const MetaPlayerEquipement& l = *first->Unit()->loadout;
    EXPECT_EQ(screen->coolingLabel->getString(), std::to_string(l.get_reloadTime()));
    EXPECT_EQ(screen->rangeLabel->getString(), std::to_string(l.get_Range()));
    EXPECT_EQ(screen->bloodLabel->getString(), std::to_string(l.get_Defense()));
    EXPECT_EQ(screen->usedPointsLabel->getString(), std::to_string(l.get_Value()));
    const ModelEquipement* creature = l.get_creatureEquip()->definition.get();
    EXPECT_EQ(screen->creatureLabel->getString(), KV_TextFactory::GetMsg(creature->nameId));
    EXPECT_FALSE(screen->creatureLabel->getString().empty());
    EXPECT_EQ(screen->weaponLabel->getString(),
              KV_TextFactory::GetMsg(l.get_weaponEquip()->definition->nameId));
    EXPECT_EQ(screen->dataView->unit.get(), first->Unit());
    EXPECT_NEAR(screen->dataView->GetArmScale(), 1.1852f, 1e-5);  // a one-cell creature
    // The recruit's attack shows on the attack panel: one icon and one label per value.
    int attacks = 0;
    // The array is newly allocated for the caller, so the unique_ptr takes it over and frees it
    // with delete[].
    const std::unique_ptr<int[]> atk(l.new_GetAtkStatesArry());
    for (int i = 0; i < 10; ++i) attacks += atk[i] != 0;
    EXPECT_GT(attacks, 0);
    EXPECT_EQ(screen->attackPanel->getChildrenCount(), 2u * attacks);

    // Both figures have the same creature name, so the text alone could not show whether the label
    // was written again. The mark survives a second touch on the same figure and is overwritten by
    // a touch on the other.
    screen->creatureLabel->setString("marked");
    play(tapOn(first));
    EXPECT_EQ(screen->creatureLabel->getString(), "marked");
    play(tapOn(second));
    EXPECT_EQ(screen->shownUnit.get(), second->Unit());
    EXPECT_EQ(screen->creatureLabel->getString(), KV_TextFactory::GetMsg(creature->nameId));
}

}  // namespace
