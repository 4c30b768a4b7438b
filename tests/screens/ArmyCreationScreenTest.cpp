// The army editor's drag and drop, played with a finger on the real layout: what it asks of the
// game server, and what the local army holds after the answer (or without one).
#include <functional>
#include <optional>

#include "ArmyEditorFixture.h"
#include "definitions/MetaSquadSpeed.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "figures/UnitView.h"
#include "screens/DropDownBoxLayer.h"
#include "screens/UnitCreationScreen.h"

namespace {

// An empty dictionary without error_msg counts as a yes in these tests.
const std::string kOk = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>";
// A refusal carries its own text, which the editor is expected to show in a pop-up as it stands.
const std::string kRefused =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>error_msg</key><string>Not there.</string>"
    "</dict></plist>";
// Not a plist at all, so the editor has to treat it like a failed connection and show its own
// network message.
const std::string kNoAnswer = "the line went dead";

}  // namespace

// Squads and cells are counted from 0 in the editor's calls, so squad 1 of the army is index 0
// here.
TEST_F(ArmyEditorTest, ShowsTheArmyItIsGiven) {
    giveArmy(support::trainingArmy());
    openEditor();
    ASSERT_EQ(editor->getListSize(), 3u);
    // Squad 1 is rightmost; its cell views carry the squad and cell in their tag.
    UnitView* guard = editor->getCellView(0, 12);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->getTag(), 12);
    // The tag is squad index times 1000 plus cell: index 4, cell 0 gives 4000, and index 0, cell
    // 12 gives 12.
    EXPECT_EQ(editor->getCellView(4, 0)->getTag(), 4000);
    EXPECT_GT(editor->cellCentre(0, 0).x, editor->cellCentre(1, 0).x);
    EXPECT_NE(guard->GetValidArm(), nullptr);
    EXPECT_EQ(editor->getCellView(0, 9)->GetValidArm(), nullptr);  // covered by the rider
    auto* points = dynamic_cast<engine::TextAtlas*>(editor->getWidgetByName("AtlasLabel_Command"));
    ASSERT_NE(points, nullptr);
    // The label shows the points still free, not those used: the army has 1000 points and uses
    // 308, which leaves 692.
    EXPECT_EQ(points->getString(), "692");
}

// Each drag, the request it sends (or none) and the army after the server's answer.
TEST_F(ArmyEditorTest, DragAndDropAsksTheServerFirstAndChangesOnlyWhatItAccepts) {
    // One row of the table. A row with a request checks its fields, a row without one checks that
    // nothing was sent.
    struct Case {
        const char* what;
        // Functions instead of points, because positions on the screen exist only once the row's
        // own editor is open.
        std::function<engine::Vec2(ArmyCreationScreen*)> from, to;
        // Passed to drag. At 24 the touch picks the figure up; at 4 it is too short to count as a
        // drag.
        int hold;
        std::string answer;
        // The fields of the one changeArmyUnitPlace.php request expected, or none at all.
        std::optional<std::array<const char*, 5>>
            request;  // unit, start squad, start pos, end squad, end pos
        // Further checks after the answer, or null. It takes the fixture as a parameter because
        // the lambdas in the table capture nothing.
        std::function<void(ArmyEditorTest&)> check;
        // Compares the army's state text from before the drag with the one after it, so a change
        // in any part of that text is noticed.
        bool unchanged;  // the army must read exactly as before
    };
    // Entries count from 0 and do not follow the unit ids upwards: entry 0 is unit type 3, entry 2
    // is unit type 1.
    auto list = [](int i) { return [i](ArmyCreationScreen* e) { return e->listEntryCentre(i); }; };
    // Squad index first, then cell, both as they are sent in the request.
    auto cell = [](int s, int c) { return [s, c](ArmyCreationScreen* e) { return e->cellCentre(s, c); }; };
    auto outside = [](ArmyCreationScreen*) { return engine::Vec2(1100, 500); };
    // A side of the move that is the list is sent as squad -1 and cell -1. A wide unit stands on
    // its anchor cell and also covers the cell numbered six lower: placed on 6 it covers 0, and
    // from 15 it covers 9. Cell 2 has no such cell beside it, which makes it too narrow. Drops
    // that cannot work are turned down by the editor itself, so those rows expect no request.
    const Case cases[] = {
        {"from the list into a free cell", list(0), cell(1, 6), 24, kOk,
         std::array{"3", "-1", "-1", "1", "6"},
         [](ArmyEditorTest& t) {
             EXPECT_EQ(t.cellId(1, 6), 3);
             EXPECT_EQ(t.cellId(1, 0), KV_MetaUnit::ID_COVERED);  // two cells wide
             KV_MetaArmy* a = DataPool::instance().gameProgress->getArmy(1);
             // The army has two copies of type 3, one of them already placed; this drop uses up
             // the other.
             EXPECT_EQ(a->GetInventoryUnit(3)->availableCount, 0);
             // Placing the rider adds its 62 points to the 308 in use, which makes 370.
             EXPECT_EQ(a->GetUsedPoints(), 308 + 62);
         },
         false},
        {"from a cell to a cell of another squad", cell(0, 12), cell(1, 0), 24, kOk,
         std::array{"1", "0", "12", "1", "0"},
         [](ArmyEditorTest& t) {
             EXPECT_EQ(t.cellId(0, 12), KV_MetaUnit::ID_EMPTY);
             EXPECT_EQ(t.cellId(1, 0), 1);
             // A move between squads costs nothing: the unit was paid for when it was placed.
             EXPECT_EQ(DataPool::instance().gameProgress->getArmy(1)->GetUsedPoints(), 308);
         },
         false},
        {"from a cell back to the list", cell(0, 12), list(1), 24, kOk,
         std::array{"1", "0", "12", "-1", "-1"},
         [](ArmyEditorTest& t) {
             // It was dropped on entry 1, although its own type is entry 2: the list takes a unit
             // back wherever it is let go.
             EXPECT_EQ(t.cellId(0, 12), KV_MetaUnit::ID_EMPTY);
             KV_MetaArmy* a = DataPool::instance().gameProgress->getArmy(1);
             EXPECT_EQ(a->GetInventoryUnit(1)->availableCount, 1);
             // Taking the guard off the field gives back its 42 points and leaves 266 in use.
             EXPECT_EQ(a->GetUsedPoints(), 308 - 42);
         },
         false},
        {"a wide unit by its covered cell moves from its anchor", cell(0, 9), cell(1, 7), 24, kOk,
         std::array{"3", "0", "15", "1", "7"},
         [](ArmyEditorTest& t) {
             // Both cells of the wide unit have to be freed, the anchor 15 and the covered 9. A
             // covered mark left behind would block the cell for later units.
             EXPECT_EQ(t.cellId(0, 15), KV_MetaUnit::ID_EMPTY);
             EXPECT_EQ(t.cellId(0, 9), KV_MetaUnit::ID_EMPTY);
             EXPECT_EQ(t.cellId(1, 7), 3);
         },
         false},
        {"from the list onto an occupied cell", list(0), cell(0, 13), 24, kOk, std::nullopt, nullptr, true},
        {"from the list onto a place too narrow", list(0), cell(1, 2), 24, kOk, std::nullopt, nullptr, true},
        {"from the list outside the squads", list(0), outside, 24, kOk, std::nullopt, nullptr, true},
        {"a unit type with no copy left", list(2), cell(1, 0), 24, kOk, std::nullopt, nullptr, true},
        {"back onto its own cell", cell(0, 12), cell(0, 12), 24, kOk, std::nullopt, nullptr, true},
        {"a short touch on a cell is no drag", cell(0, 12), cell(1, 0), 4, kOk, std::nullopt, nullptr, true},
        {"a move the server refuses", cell(0, 12), cell(1, 0), 24, kRefused,
         std::array{"1", "0", "12", "1", "0"},
         [](ArmyEditorTest& t) { EXPECT_EQ(t.popupTexts(), std::vector<std::string>{"Not there."}); }, true},
        {"a move that gets no answer", cell(0, 9), list(0), 24, kNoAnswer,
         std::array{"3", "0", "15", "-1", "-1"},
         [](ArmyEditorTest& t) {
             // There is no text from the server to show here, so the message comes from the game's
             // own texts.
             EXPECT_EQ(t.popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_NET_ERR")});
         },
         true},
        {"a placement from the list the server refuses", list(0), cell(1, 6), 24, kRefused,
         std::array{"3", "-1", "-1", "1", "6"}, nullptr, true},
    };
    // The rows share one test, so each starts from the same army and a new editor; otherwise a
    // move accepted in one row would change the start of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        giveArmy(support::trainingArmy());
        openEditor();
        answer("changeArmyUnitPlace.php", c.answer);
        // Drops whatever was recorded before the drag, so the count below is of the drag's own
        // requests.
        requests.clear();
        // Taken after the editor has opened and right before the drag, so a difference can come
        // from nothing but the drag.
        const std::string before = armyState();
        drag(c.from(editor), c.to(editor), c.hold);
        settle();
        std::vector<Request> got = sent();
        if (c.request) {
            // Ends the test when the count is wrong, since the lines below read the first element.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].script, "changeArmyUnitPlace.php");
            // In the order of the table: unit, start squad, start cell, end squad, end cell.
            const auto& r = *c.request;
            EXPECT_EQ(got[0].field("army_id"), "1");
            EXPECT_EQ(got[0].field("unit_id"), r[0]);
            EXPECT_EQ(got[0].field("start_squad"), r[1]);
            EXPECT_EQ(got[0].field("start_pos"), r[2]);
            EXPECT_EQ(got[0].field("end_squad"), r[3]);
            EXPECT_EQ(got[0].field("end_pos"), r[4]);
        } else {
            EXPECT_TRUE(got.empty());
        }
        if (c.unchanged) EXPECT_EQ(armyState(), before);
        if (c.check) c.check(*this);
        // Holds for accepted, refused and cancelled drags alike: no figure may stay hanging at the
        // finger's last place.
        EXPECT_EQ(editor->getDraggedView(), nullptr);
        // Takes this row's editor off the scene and lets a frame pass before the game progress is
        // loaded anew for the next row.
        scene->removeAllChildren();
        step(1);
        DataPool::instance().loadGameProgress();
    }
}

TEST_F(ArmyEditorTest, ATapOnTheListOpensTheUnitEditorAndSendsNothing) {
    giveArmy(support::trainingArmy());
    openEditor();
    tap(editor->listEntryCentre(2));
    step(2);
    EXPECT_TRUE(sent().empty());
    UnitCreationScreen* unitEditor = nullptr;
    // The unit editor is opened as a child of the army editor and is found by its type.
    for (engine::Node* child : editor->getChildren())
        if (auto* u = dynamic_cast<UnitCreationScreen*>(child)) unitEditor = u;
    ASSERT_NE(unitEditor, nullptr);
    // The tapped entry 2 stands for unit type 1, so the editor must work on that unit and not on
    // one numbered like the entry.
    EXPECT_EQ(unitEditor->getWorkingUnit()->id, 1);
    EXPECT_FALSE(editor->getCellView(0, 12)->isVisible());  // the squads hide under the editor
}

TEST_F(ArmyEditorTest, AUnitWorthMoreThanTheFreePointsStaysInTheList) {
    // The same army with 990 of its 1000 points used: the rider (62) does not fit the budget.
    std::string text = support::trainingArmy();
    // Changes the first 308 in the text, the used points. Should the sample army lose that number,
    // find gives npos and replace throws, so the test cannot go on with the wrong army.
    text.replace(text.find("308"), 3, "990");
    giveArmy(text);
    openEditor();
    const std::string before = armyState();
    drag(editor->listEntryCentre(0), editor->cellCentre(1, 6));
    settle();
    // 990 and 62 make 1052, over the limit of 1000. The editor sees this by itself and shows a
    // message without asking the server.
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(armyState(), before);
    EXPECT_EQ(popupTexts(), std::vector<std::string>{KV_TextFactory::GetMsg("ID_MSG_CANT_PUT_DOWN")});
}

// Plays a refusal and then a yes on the same button, so the second half also shows that a refusal
// does not block a later try.
TEST_F(ArmyEditorTest, SpeedAndResetChangeTheArmyOnlyWhenTheServerSaysYes) {
    giveArmy(support::trainingArmy());
    openEditor();
    engine::Button* speed = editor->getSpeedButton(1);
    ASSERT_NE(speed, nullptr);
    // The button is asked for by index 1, the squad by number 2; both mean the same squad, which
    // the request calls squad_id 1.
    KV_MetaSquad* squad2 = DataPool::instance().gameProgress->getArmy(1)->GetSquad(2);

    answer("changeSquadSpeed.php", kRefused);
    // The point lies within the button's own area and is turned into the screen position that a
    // finger would touch.
    tap(speed->convertToWorldSpace({48, 15}));
    settle();
    // Speed and picture must both stay at the old state; a button that changed on the tap alone
    // would show a speed the server does not know.
    EXPECT_EQ(squad2->GetSpeed()->value, 0);
    EXPECT_EQ(speed->getNormalTexture(), "ArmyAdjustUI/btn_standby.png");
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].field("squad_id"), "1");
    // A tap asks for the speed after the present one: the squad is at 0, so 1 is sent.
    EXPECT_EQ(sent()[0].field("speed"), "1");

    answer("changeSquadSpeed.php", kOk);
    // Pop-ups from the refused request are taken away before the button is tapped again.
    for (auto* pop : layersOf<GeneralPopWindowLayer>(editor)) pop->removeFromParent(true);
    tap(speed->convertToWorldSpace({48, 15}));
    settle();
    EXPECT_EQ(squad2->GetSpeed()->value, 1);
    EXPECT_EQ(speed->getNormalTexture(), "ArmyAdjustUI/btn_amble.png");

    // A reset sends every placed copy back to its list entry.
    answer("resetArmy.php", kOk);
    tap(editor->getWidgetByName("Button_Reset")->convertToWorldSpace({48, 42}));
    settle();
    KV_MetaArmy* army = DataPool::instance().gameProgress->getArmy(1);
    EXPECT_EQ(army->GetUsedPoints(), 0);
    EXPECT_EQ(army->GetNumUnitInArmy(), 0);
    // Type 1 had no free copy before, so its three copies all came off the field; of type 3 one
    // came back to join the one still free.
    EXPECT_EQ(army->GetInventoryUnit(1)->availableCount, 3);
    EXPECT_EQ(army->GetInventoryUnit(3)->availableCount, 2);
    // A reset clears the units but keeps the speed chosen for a squad.
    EXPECT_EQ(squad2->GetSpeed()->value, 1);
}

// No army is given beforehand, so opening the editor has to ask for army 1, and the answer is a
// text that begins like an army and then breaks off.
TEST_F(ArmyEditorTest, AnArmyTextThatIsNoArmyShowsTheArmyEmpty) {
    answer("getArmyInfo.php",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>1</key><string>1[A]garbage</string>"
            "</dict></plist>");
    openEditor();
    settle();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].field("army_id"), "1");
    KV_MetaArmy* army = DataPool::instance().gameProgress->getArmy(1);
    // The army object exists all the same, with no units and no points, so the editor has
    // something to show.
    EXPECT_TRUE(army->GetUnitInventory().empty());
    EXPECT_EQ(army->GetUsedPoints(), 0);
    // An unreadable answer does not mark the army as fetched, unlike the good answer in the test
    // for another army.
    EXPECT_FALSE(DataPool::instance().isArmyRequested(1));
    EXPECT_EQ(editor->getListSize(), 0u);
}

TEST_F(ArmyEditorTest, AFullStripScrollsOnlyForAFingerThatTravelsAcrossIt) {
    // Twelve unit types overflow the strip: a drag that wanders sideways a little still picks the
    // figure up; one that sweeps across before the figure is picked up scrolls and sends nothing.
    std::string text = support::trainingArmy();
    std::string extra;
    // Nine more types, ids 4 to 12, join the three of the sample army to make the twelve checked
    // below.
    for (int id = 4; id <= 12; ++id)
        extra +=
            std::to_string(id) + "[U]Guard[U]1[U]1[U]1[M]1001[PE]1[M]2041[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1[A]";
    text.replace(text.find("3[A]3[U]"), 2, "12[A]" + extra);
    giveArmy(text);
    openEditor();
    ASSERT_EQ(editor->getListSize(), 12u);
    answer("changeArmyUnitPlace.php", kOk);
    // Down and to the right from the first entry: about 60 points sideways by the time the figure
    // is picked up, so the strip keeps still.
    drag(editor->listEntryCentre(0), editor->cellCentre(1, 6), 1, 200);
    settle();
    ASSERT_EQ(sent().size(), 1u);
    // The first of the added types now heads the list, where type 3 was before.
    EXPECT_EQ(sent()[0].field("unit_id"), "4");
    EXPECT_EQ(sent()[0].field("end_pos"), "6");
    // A sweep across the strip scrolls it and picks nothing up.
    requests.clear();
    // Remembered before the sweep, because listEntryCentre follows the strip as it scrolls.
    const engine::Vec2 entry = editor->listEntryCentre(1);
    drag(entry, entry - engine::Vec2(300, 0), 2, 10);
    settle();
    // The finger travels 300 points to the left. The strip has to follow by more than 100, which
    // leaves room for a scroll that does not match the finger exactly.
    EXPECT_LT(editor->listEntryCentre(1).x, entry.x - 100);
    EXPECT_EQ(editor->getDraggedView(), nullptr);
    EXPECT_TRUE(sent().empty());
}

TEST_F(ArmyEditorTest, AnotherArmyIsAskedForOnceAndShownWhenItComes) {
    giveArmy(support::trainingArmy());
    openEditor();
    std::string second = support::trainingArmy();
    // The text begins with the army's number, a single digit, so swapping one character turns the
    // sample into army 2. The key in the answer below must carry the same number.
    second[0] = '2';
    answer("getArmyInfo.php", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>2</key><string>" +
                                   second + "</string></dict></plist>");
    tap(editor->getWidgetByName("Button_Queue")->convertToWorldSpace({48, 42}));
    step(20);
    DropDownBoxLayer* list = nullptr;
    for (engine::Node* child : editor->getChildren())
        if (auto* d = dynamic_cast<DropDownBoxLayer*>(child)) list = d;
    ASSERT_NE(list, nullptr);
    // Entries count from 0, so entry 1 is army 2.
    engine::Widget* entry = list->getEntryButton(1);
    ASSERT_NE(entry, nullptr);
    tap(entry->convertToWorldSpace({70, 20}));
    settle();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].field("army_id"), "2");
    DataPool& pool = DataPool::instance();
    EXPECT_TRUE(pool.isArmyRequested(2));
    EXPECT_EQ(pool.gameProgress->currentSelectedArmy, 2);
    // The same object as in the game progress, not a copy: changes made in the editor reach the
    // army that the game uses.
    EXPECT_EQ(editor->getArmy(), pool.gameProgress->getArmy(2));
    EXPECT_EQ(editor->getArmy()->GetUnitInventory().size(), 3u);
    auto* name = dynamic_cast<engine::ImageView*>(editor->getWidgetByName("Image_BtnName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getTextureFile(), "CreateSoldierUI/R/selectbtn_22.png");
    // Back to army 1, already fetched: nothing is asked.
    step(20);
    // Clears the request for army 2, so that the check below is about going back alone.
    requests.clear();
    engine::RefPtr<engine::Widget> first(engine::Widget::create());
    // The handler is called directly with a plain widget in place of a list entry. Its tag carries
    // the choice counted from 0, so 0 selects army 1.
    first->setTag(0);
    editor->onArmyChosen(first.get(), engine::TouchEventType::Ended);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(editor->getArmy(), pool.gameProgress->getArmy(1));
}
