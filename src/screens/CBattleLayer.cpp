/*
 * Runs the battle screen: it finds the widgets of the layout, steps the battle and shows the data
 * of a selected unit. The buttons move one state value from Waiting to Running, between Running
 * and Paused, and through GiveUpQuestion back to Running; ShowResult sets Ended. Each battle
 * button checks that state before it acts, while the battle itself lives in the shared
 * BattleGlobal, whose pause flag, speed and round manager are driven from here. Two scheduled
 * steps exist: one for team colours from the start, and one for the battle, which begins when war
 * is declared.
 */
#include "screens/CBattleLayer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/KV_SfxFactory.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "definitions/ModelEquipement.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/LayoutReader.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "figures/UnitView.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/KVUtilsPanel.h"
#include "screens/TouchesLayer.h"
#include "screens/UIBtnSet.h"

namespace {

const char* const kPause = "BattleUI/btn_pause.png";
const char* const kPauseSelected = "BattleUI/btn_pause_selected.png";
const char* const kStart = "BattleUI/btn_start.png";
const char* const kStartSelected = "BattleUI/btn_start_selected.png";
const char* const kSpeed1 = "BattleUI/btn_speed1.png";
const char* const kSpeed1Selected = "BattleUI/btn_speed1_selected.png";
const char* const kSpeed2 = "BattleUI/btn_speed2.png";
const char* const kSpeed2Selected = "BattleUI/btn_speed2_selected.png";
const char* const kGiveUp = "BattleUI/btn_giveup.png";
const char* const kGiveUpSelected = "BattleUI/btn_giveup_selected.png";

// Gives null when the root is null, the widget is missing or it has another type, so each result
// must be checked before use.
template <class T>
T* find(engine::Widget* root, const char* name) {
    return root ? dynamic_cast<T*>(root->findWidget(name)) : nullptr;
}

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

void setNumber(engine::TextAtlas* label, int value) {
    if (!label) return;
    // Sixteen characters hold the longest int, "-2147483648", which takes 11 and a closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

// An empty slot or a piece without a definition blanks the label, so the previous unit's piece
// name does not stay. The colour is then left alone.
void showPieceName(engine::Text* label, const MetaEquipement* item) {
    if (!label) return;
    const ModelEquipement* definition = item ? item->definition.get() : nullptr;
    label->setString(definition ? KV_TextFactory::GetMsg(definition->nameId) : "");
    if (definition) CBattleLayer::SetLabelColor(label, definition->rarity);
}

bool isPressEnd(engine::TouchEventType type) {
    return type == engine::TouchEventType::Ended;
}

}  // namespace

// Starts empty and is shared by all battle screens; it has to be set before ShowResult if a result
// layer is to appear.
CBattleLayer::ResultLayerMaker CBattleLayer::resultLayerMaker;

CBattleLayer* CBattleLayer::create() {
    return createWith(new CBattleLayer());
}

bool CBattleLayer::init() {
    if (!Layer::init()) return false;
    layerMain = engine::UILayer::create();
    if (!layerMain) return false;
    addChild(layerMain, 0);
    engine::LayoutReader::Info info;
    engine::Widget* root =
        engine::LayoutReader::widgetFromFile(getWidgetPatchFromFileName(LAYOUT_FILE), nullptr, &info);
    // The list of sheets is filled while the layout is read, so this loop has to come after that
    // call.
    for (const std::string& sheet : info.atlases)
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    // A broken layout leaves an empty screen on which the battle still runs and ends.
    if (root) layerMain->addWidget(root);

    changeBackgroundMusic(KV_SfxFactory::GetRandomMusicId());

    if (engine::Widget* panel = find<engine::Widget>(root, "Panel_Battle")) panel->setTouchEnabled(false);
    if (engine::Widget* panel = find<engine::Widget>(root, "Panel_BattleInfo")) panel->setTouchEnabled(false);

    background = find<engine::ImageView>(root, "Image_BBg");
    // lrand48 gives no negative numbers, so the remainder runs from 0 to BACKGROUND_COUNT - 1 and
    // the picture number from 1 to BACKGROUND_COUNT. A remainder of 0 picks b1.png.
    const long n = lrand48() % BACKGROUND_COUNT + 1;
    char file[32];
    std::snprintf(file, sizeof file, "misc/btlbg/b%ld.png", n);
    if (background) background->loadTexture(file);

    fieldPanel = find<engine::Widget>(root, "Image_BattleBg");
    // The field takes the size of the window. PlaceDisplayLayer later reads this size, so it must
    // be set before the display layer is placed.
    if (fieldPanel) fieldPanel->setContentSize(engine::Director::instance().getWinSize());

    makeWarButton = find<engine::Button>(root, "Button_MakeWar");
    if (makeWarButton)
        makeWarButton->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickMakeWar(w, t); });
    makeWarFrame = find<engine::Widget>(root, "Image_MakeWarFrame");
    if (makeWarFrame) {
        // A one-second fade and its reverse repeat without end, so the frame pulses around the
        // button until onClickMakeWar removes it.
        engine::FadeOut* fade = engine::FadeOut::create(1.0f);
        makeWarFrame->runAction(
            engine::RepeatForever::create(engine::Sequence::create({fade, fade->reverse()})));
    }

    startButton = find<engine::Button>(root, "Button_Start");
    if (startButton) {
        startButton->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickPause(w, t); });
        showPausePictures();
        // There is nothing to pause before war is declared; onClickMakeWar enables the button.
        UIBtnSetEnable(startButton, false);
    }
    speed1Button = find<engine::Button>(root, "Button_Speed1");
    speed2Button = find<engine::Button>(root, "Button_Speed2");
    for (engine::Button* speed : {speed1Button, speed2Button})
        if (speed)
            speed->addTouchEventListener(
                [this](engine::Widget* w, engine::TouchEventType t) { onClickSetSpeed(w, t); });
    if (speed1Button) {
        // The third picture is the one for a disabled button. Using the selected picture there
        // makes the disabled speed button look like the chosen one.
        speed1Button->loadTextures(kSpeed1, kSpeed1Selected, kSpeed1Selected);
        UIBtnSetEnable(speed1Button, false);
    }
    if (speed2Button) {
        speed2Button->loadTextures(kSpeed2, kSpeed2Selected, kSpeed2Selected);
        UIBtnSetEnable(speed2Button, true);
    }

    timeLabel = find<engine::Text>(root, "Label_Time");
    coolingLabel = find<engine::TextAtlas>(root, "AtlasLabel_Cooling");
    rangeLabel = find<engine::TextAtlas>(root, "AtlasLabel_Range");
    bloodLabel = find<engine::TextAtlas>(root, "AtlasLabel_Blood");
    usedPointsLabel = find<engine::TextAtlas>(root, "AtlasLabel_UsedPoints");
    // Zeros and empty names stand here until ShowBattleUnitData gets its first unit.
    for (engine::TextAtlas* number : {coolingLabel, rangeLabel, bloodLabel, usedPointsLabel})
        setNumber(number, 0);
    creatureLabel = find<engine::Text>(root, "Label_SoldierC");
    weaponLabel = find<engine::Text>(root, "Label_Weapon");
    shieldLabel = find<engine::Text>(root, "Label_Shield");
    armorLabel = find<engine::Text>(root, "Label_Armor");
    mountsLabel = find<engine::Text>(root, "Label_Mounts");
    setText(find<engine::Text>(root, "Label_Soldier"), "");
    for (engine::Text* name : {creatureLabel, weaponLabel, shieldLabel, armorLabel, mountsLabel})
        setText(name, "");
    // What each value and panel is, in the player's language.
    const struct {
        const char* widget;
        const char* textId;
    } names[] = {
        {"Label_CoolingName", "ID_BTL_LABEL_COOLING"}, {"Label_RangeName", "ID_BTL_LABEL_RANGE"},
        {"Label_BloodName", "ID_BTL_LABEL_BLOOD"},     {"Label_PointsName", "ID_BTL_LABEL_POINTS"},
        {"Label_AttackName", "ID_BTL_LABEL_ATTACK"},   {"Label_DefenseName", "ID_BTL_LABEL_DEFENSE"}};
    for (const auto& n : names) setText(find<engine::Text>(root, n.widget), KV_TextFactory::GetMsg(n.textId));
    attackPanel = find<engine::Widget>(root, "Panel_Attack");
    defensePanel = find<engine::Widget>(root, "Panel_Defense");
    templateArmy = find<engine::Widget>(root, "Image_templateArmy");

    // The figure view is made without a unit; ShowBattleUnitData gives it one later. It hangs in
    // the army frame, or directly in the main layer when the layout has no such frame.
    dataView = UnitView::create("unit", nullptr, UnitView::NO_Z_ORDER);
    if (dataView) {
        dataView->setAnchorPoint({0, 0});
        dataView->SetArmScale(1.0f);
        if (templateArmy)
            templateArmy->addChild(dataView);
        else
            layerMain->addChild(dataView);
    }

    // The screen's own frame step, apart from the battle's: the figures deployed before war is
    // declared wear their colours too.
    schedule([this](float) { ShowTeamColours(); }, 0.0f, TEAM_COLOURS_KEY);

    TouchesLayer* touches = TouchesLayer::create(this);
    if (touches) {
        touches->setPosition(0, 0);
        addChild(touches);
    }
    state = State::Waiting;
    return true;
}

// Can be called again for a layer already in the field: its position and the panel's scale are set
// anew, but it is not added twice. Without a layer or a field panel nothing happens.
void CBattleLayer::PlaceDisplayLayer(engine::Node* displayLayer) {
    if (!displayLayer || !fieldPanel) return;
    // The place is counted from the panel's centre; our panels count their children from their
    // lower-left corner.
    const engine::Size size = fieldPanel->getContentSize();
    const engine::Vec2 anchor = fieldPanel->getAnchorPoint();
    // With the panel's anchor at 0.5 the two size terms cancel and the layer sits at exactly
    // DISPLAY_LAYER_X, DISPLAY_LAYER_Y. With an anchor of 0 it lies half a panel further left and
    // down.
    displayLayer->setPosition(DISPLAY_LAYER_X - size.width * 0.5f + size.width * anchor.x,
                              DISPLAY_LAYER_Y - size.height * 0.5f + size.height * anchor.y);
    fieldPanel->setScale(FIELD_PANEL_SCALE);
    if (displayLayer->getParent() != fieldPanel) {
        // The old parent may hold the last reference, so this one keeps the layer alive between
        // leaving that parent and joining the field.
        engine::RefPtr<engine::Node> keep(displayLayer);
        if (displayLayer->getParent()) displayLayer->removeFromParent(false);
        fieldPanel->addChild(displayLayer);
    }
}

// The battle's frame step, scheduled by onClickMakeWar and stopped by ShowResult. While paused the
// round does not advance, but the colours are still set.
void CBattleLayer::Update(float dt) {
    BattleGlobal& global = BattleGlobal::instance();
    if (!global.isPaused && global.roundManager) global.roundManager->Update(dt);
    ShowTeamColours();
}

// Colours are set again on every call, so a figure added or given a new view since the last frame
// gets its team's colour without being announced. Empty places and actors without a view are
// skipped.
void CBattleLayer::ShowTeamColours() {
    for (KV_Actor* actor : BattleGlobal::instance().actors)
        if (actor && actor->view) actor->view->SetTeamColour(actor->team);
}

// Counts one turn as one second: 75 turns give 75 / 60 = 1 and 75 % 60 = 15, so "01:15". Minutes
// do not roll over into hours; 6000 turns give "100:00".
std::string CBattleLayer::ClockText(int turnCount) {
    auto twoDigits = [](int v) {
        char text[16];
        std::snprintf(text, sizeof text, v <= 9 ? "0%d" : "%d", v);
        return std::string(text);
    };
    const std::string minutes = twoDigits(turnCount / 60), seconds = twoDigits(turnCount % 60);
    return minutes + ":" + seconds;
}

void CBattleLayer::ResetBtlTimer() {
    const RoundManager* round = BattleGlobal::instance().roundManager.get();
    // Before a round manager exists the clock shows "00:00".
    ResetBtlTimer(round ? round->turnCount : 0);
}

void CBattleLayer::ResetBtlTimer(int turnCount) {
    setText(timeLabel, ClockText(turnCount));
}

// A rarity outside the five cases leaves the label in the colour it already had.
void CBattleLayer::SetLabelColor(engine::Widget* label, int rarity) {
    if (!label) return;
    switch (rarity) {
        case ModelEquipement::RARITY_COMMUN:
            label->setColor({255, 255, 255});
            break;
        case ModelEquipement::RARITY_UNCOMMUN:
            label->setColor({9, 205, 7});
            break;
        case ModelEquipement::RARITY_RARE:
            label->setColor({4, 204, 254});
            break;
        case ModelEquipement::RARITY_LEGENDARY:
            label->setColor({135, 16, 247});
            break;
        case ModelEquipement::RARITY_RUIN:
            label->setColor({255, 153, 0});
            break;
        default:
            break;
    }
}

void CBattleLayer::ShowBattleUnitData(KV_MetaUnit* unit) {
    // The unit already on show is not filled in again, which makes repeated calls cheap; a change
    // inside that same unit does not appear through this call.
    if (unit == shownUnit.get()) return;
    shownUnit = unit;
    // Null is remembered but wipes nothing, so the last unit's values stay on screen. Showing that
    // unit again afterwards fills everything anew.
    if (!unit) return;
    const MetaPlayerEquipement& loadout = *unit->loadout;
    setNumber(coolingLabel, loadout.get_reloadTime());
    setNumber(rangeLabel, loadout.get_Range());
    setNumber(bloodLabel, loadout.get_Defense());
    setNumber(usedPointsLabel, loadout.get_Value());
    showPieceName(creatureLabel, loadout.get_creatureEquip());
    showPieceName(weaponLabel, loadout.get_weaponEquip());
    showPieceName(shieldLabel, loadout.get_shieldEquip());
    showPieceName(armorLabel, loadout.get_armorEquip());
    showPieceName(mountsLabel, loadout.get_specialEquip());
    // Both arrays are newly allocated and belong to the caller; the unique pointers free them at
    // the end of the call, after the panels have been set up.
    const std::unique_ptr<int[]> resistances(loadout.new_GetRssStatesArry());
    const std::unique_ptr<int[]> attacks(loadout.new_GetAtkStatesArry());
    KVUtils::SetupPropertyPanel(defensePanel, resistances.get());
    KVUtils::SetupPropertyPanel(attackPanel, attacks.get());
    if (dataView) {
        dataView->SetMetaUnit(unit);
        dataView->SetIdle();
        // The scale depends on the creature of shownUnit, which was set at the top, so this fits
        // the view to the new unit and not the one before.
        CheckOffsetUnit();
    }
}

// Puts the figure back at the origin and picks its scale by creature. Artillery of the 3 and 6
// cases gets the large scale and the 9 case the huge one; everything else, also no unit or no
// creature, uses FIGURE_SCALE.
void CBattleLayer::CheckOffsetUnit() {
    if (!dataView) return;
    dataView->SetPosition({0, 0});
    const MetaEquipement* creature = shownUnit ? shownUnit->loadout->get_creatureEquip() : nullptr;
    float scale = FIGURE_SCALE;
    if (creature && (creature->isArtillery6Case() || creature->isArtillery3Case()))
        scale = LARGE_ARTILLERY_SCALE;
    else if (creature && creature->isArtillery9Case())
        scale = HUGE_ARTILLERY_SCALE;
    dataView->SetArmScale(scale);
}

void CBattleLayer::showPausePictures() {
    // The normal picture also serves as the disabled one, so the button looks the same while it
    // waits for the war to begin.
    if (startButton) startButton->loadTextures(kPause, kPauseSelected, kPause);
}

// Shown while the battle stands still: the button pictures what the next press will do, not the
// present state.
void CBattleLayer::showStartPictures() {
    if (startButton) startButton->loadTextures(kStart, kStartSelected, kStart);
}

void CBattleLayer::onClickMakeWar(engine::Widget* sender, engine::TouchEventType type) {
    // Works once per screen: the state leaves Waiting below and no code here returns to it after
    // init.
    if (!isPressEnd(type) || state != State::Waiting) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    UIBtnSetEnable(startButton, true);
    schedule([this](float dt) { Update(dt); }, 1.0f / 60.0f, UPDATE_KEY);
    state = State::Running;
    // The hold on the field is lifted before the round starts, and the state is already Running by
    // then.
    BattleGlobal::instance().HoldField(false);
    BattleGlobal::instance().StartRound();
    // The same button now serves to give up: its pictures and its listener are replaced. A call
    // without a sender falls back on the stored button.
    if (auto* button = dynamic_cast<engine::Button*>(sender ? sender : makeWarButton)) {
        button->loadTextures(kGiveUp, kGiveUpSelected, "");
        button->addTouchEventListener(
            [this](engine::Widget* w, engine::TouchEventType t) { onClickGiveUp(w, t); });
    }
    if (makeWarFrame) {
        makeWarFrame->removeFromParent();
        // Once removed the frame may be destroyed, so the pointer is cleared to keep it from being
        // used again.
        makeWarFrame = nullptr;
    }
}

void CBattleLayer::onClickPause(engine::Widget*, engine::TouchEventType type) {
    if (!isPressEnd(type) || (state != State::Running && state != State::Paused)) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    BattleGlobal& global = BattleGlobal::instance();
    // The shared pause flag is flipped first, and pictures and state then follow it, so the three
    // agree after each press.
    global.SetPaused(!global.isPaused);
    if (global.isPaused) {
        showStartPictures();
        state = State::Paused;
    } else {
        showPausePictures();
        state = State::Running;
    }
}

void CBattleLayer::onClickSetSpeed(engine::Widget* sender, engine::TouchEventType type) {
    if (!isPressEnd(type) || !sender) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    const bool fast = sender == speed2Button;
    // The sender tells the speed: speed2Button means fast, speed1Button normal, and any other
    // widget changes nothing. There is no check of the battle's state, so the speed can also be
    // chosen before war or during a pause.
    if (!fast && sender != speed1Button) return;
    // The chosen speed's button is disabled and the other enabled, so the next press can only
    // switch to the other speed.
    UIBtnSetEnable(speed1Button, fast);
    UIBtnSetEnable(speed2Button, !fast);
    BattleGlobal::instance().isFastSpeed = fast;
}

void CBattleLayer::onClickGiveUp(engine::Widget*, engine::TouchEventType type) {
    if (!isPressEnd(type) || (state != State::Running && state != State::Paused)) return;
    playSound(KV_SfxFactory::GetOKSoundId());
    // The battle stands still while the question is open, whether it was running or already
    // paused.
    BattleGlobal::instance().SetPaused(true);
    showStartPictures();
    // In this state the pause and give-up buttons ignore presses, so no second question can open
    // and the battle cannot resume behind the window.
    state = State::GiveUpQuestion;
    GeneralPopWindowLayer* question = GeneralPopWindowLayer::create(
        GeneralPopWindowLayer::POP_TITLE_NONE, GeneralPopWindowLayer::POPWINDOW_CONFIRM_CANCEL, this,
        &CBattleLayer::giveUpCallBack, 0, "ID_MSG_GIVEUP_BTL", true);
    if (question)
        layerMain->addChild(question, GeneralPopWindowLayer::WINDOW_Z_ORDER);
    else
        giveUpCallBack(0);  // no window to answer: the battle goes on
}

void CBattleLayer::giveUpCallBack(int result) {
    // Only an answer to an open question counts; a repeated or late one finds another state and
    // does nothing.
    if (state != State::GiveUpQuestion) return;
    BattleGlobal& global = BattleGlobal::instance();
    // Whatever the answer, the battle leaves the pause, even if the player had paused it before
    // pressing give up.
    global.SetPaused(false);
    showPausePictures();
    state = State::Running;
    // Only 1 means giving up; any other answer just lets the battle go on.
    if (result != 1 || !global.roundManager) return;
    global.KillMyUnits();
    global.roundManager->EmptyMyArmy();
    // The victory check comes last, when the player's units have been killed and the army emptied,
    // so that it judges the battle without them.
    global.roundManager->CheckVictorious();
}

void CBattleLayer::ShowResult(int result) {
    // Only the battle's step is stopped; the separate colour step keeps running under the result
    // layer.
    unschedule(UPDATE_KEY);
    state = State::Ended;
    // Without a maker the battle still ends, and the state keeps the pause and give-up buttons
    // from acting, but no result layer appears.
    if (!resultLayerMaker || !layerMain) return;
    if (engine::Node* layer = resultLayerMaker(result))
        layerMain->addChild(layer, GeneralPopWindowLayer::WINDOW_Z_ORDER);
}
