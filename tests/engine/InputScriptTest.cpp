#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"
#include "engine/InputScriptRunner.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/TextField.h"
#include "engine/UILayer.h"

using namespace engine;
using Kind = InputScript::Command::Kind;
using Events = std::vector<TouchEventType>;
using T = TouchEventType;

namespace {

TEST(InputScriptText, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const char* text =
        "# open the window and close it\n"
        "\n"
        "tap Button_Cancel   # by name\n"
        "tap 568 320\r\n"
        "drag List_Units 100 -20.5\n"
        "drag 10 20 30 40 5\n"
        "\tback\n"
        "wait 30\n";
    InputScript script;
    std::string error = "untouched";
    ASSERT_TRUE(script.parse(text, &error)) << error;
    EXPECT_EQ(error, "");
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, Kind::TapWidget);
    EXPECT_EQ(c[0].name, "Button_Cancel");
    EXPECT_EQ(c[0].line, 3);
    // What follows the verb picks the kind: a word names a widget, two numbers give a point. Drag
    // chooses in the same way.
    EXPECT_EQ(c[1].kind, Kind::TapPoint);
    EXPECT_EQ(c[1].from, Vec2(568, 320));
    EXPECT_EQ(c[2].kind, Kind::DragWidget);
    EXPECT_EQ(c[2].name, "List_Units");
    EXPECT_EQ(c[2].to, Vec2(100, -20.5f));
    EXPECT_EQ(c[2].frames, InputScript::kDefaultDragFrames);
    EXPECT_EQ(c[3].kind, Kind::DragPoints);
    EXPECT_EQ(c[3].from, Vec2(10, 20));
    EXPECT_EQ(c[3].to, Vec2(30, 40));
    EXPECT_EQ(c[3].frames, 5);
    EXPECT_EQ(c[4].kind, Kind::Back);
    EXPECT_EQ(c[5].kind, Kind::Wait);
    EXPECT_EQ(c[5].frames, 30);
    EXPECT_EQ(c[5].line, 8);
}

TEST(InputScriptText, ReadsTypingAndTheWaitsForAState) {
    const char* text =
        "type TextField_AccountInput  ann  of the  north \n"
        "wait scene 4\n"
        "wait scene 3 2.5\n"
        "wait widget Button_Start 30\n"
        "shot  pictures/start screen.png \n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, &error)) << error;
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, Kind::TypeText);
    EXPECT_EQ(c[0].name, "TextField_AccountInput");
    EXPECT_EQ(c[0].text, "ann  of the  north");  // inner spaces kept, the ends trimmed
    EXPECT_EQ(c[1].kind, Kind::WaitScene);
    EXPECT_EQ(c[1].sceneId, 4);
    EXPECT_EQ(c[1].seconds, InputScript::kDefaultWaitSeconds);
    EXPECT_EQ(c[2].sceneId, 3);
    EXPECT_EQ(c[2].seconds, 2.5);
    EXPECT_EQ(c[3].kind, Kind::WaitWidget);
    EXPECT_EQ(c[3].name, "Button_Start");
    EXPECT_EQ(c[3].seconds, 30);
    EXPECT_EQ(c[4].kind, Kind::Shot);
    EXPECT_EQ(c[4].text, "pictures/start screen.png");
}

TEST(InputScriptText, BadLineNamesItsNumberAndKeepsNoCommands) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tapp Button_Ok", "line 1: unknown command \"tapp\""},
        {"# note\n\nwait", "line 3: wait needs a number of frames"},
        {"wait -1", "line 1: wait needs"},
        {"wait 2.5", "line 1: wait needs"},
        {"wait 99999999999", "line 1: wait needs"},
        {"tap", "line 1: tap needs"},
        {"tap 10 x", "line 1: tap needs"},
        {"tap 1 2 3", "line 1: tap needs"},
        {"back now", "line 1: back takes no arguments"},
        {"back\ndrag Button_Ok 10", "line 2: drag needs"},
        {"drag 1 2 3", "line 1: drag needs"},
        {"drag 1 2 3 nan", "line 1: drag needs"},
        {"drag 1 2 3 4 0", "line 1: drag frames must be"},
        {"drag Button_Ok 1 2 3 4", "line 1: drag needs"},
        {"type TextField_Name", "line 1: type needs"},
        {"shot", "line 1: shot needs"},
        {"wait scene", "line 1: wait scene needs"},
        {"wait scene four", "line 1: wait scene needs"},
        {"wait scene 4 0", "line 1: wait scene needs"},
        {"wait scene 4 5 6", "line 1: wait scene needs"},
        {"wait widget", "line 1: wait widget needs"},
        {"wait widget Button_Ok -1", "line 1: wait widget needs"},
        {"wait widget Button_Ok 4000", "line 1: wait widget needs"},
    };
    for (const auto& c : cases) {
        InputScript script;
        ASSERT_TRUE(script.parse("back"));
        std::string error;
        EXPECT_FALSE(script.parse(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        EXPECT_TRUE(script.commands().empty()) << c.text;
    }
}

// Puts the dialog on a layer in the running scene and records the touch events of its two buttons
// by name. The data root is shared by the whole process, so TearDown puts the old one back.
class InputScriptPlay : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        window = UILayer::create();
        std::string error;
        Widget* root = LayoutReader::widgetFromFile("GUI/TiShiWindowUI_1.ExportJson", &error);
        ASSERT_NE(root, nullptr) << error;
        window->addWidget(root);
        scene->addChild(window, 2000);
        for (const char* name : {"Button_Cancel", "Button_Confirm"})
            window->getWidgetByName(name)->addTouchEventListener(
                [this, name](Widget*, TouchEventType t) { heard[name].push_back(t); });
    }
    void TearDown() override {
        FileUtils::instance().setDataRoot(savedRoot);
        EngineTest::TearDown();
    }
    // Returns false both for a script that doesn't parse and for one that fails while playing. The
    // runner stays in the fixture so that a test can ask how far it got; a parse failure leaves
    // the previous runner in place.
    bool play(const char* text, std::string* error = nullptr) {
        InputScript script;
        if (!script.parse(text, error)) return false;
        runner = std::make_unique<InputScriptRunner>(script);
        return runner->run(error);
    }

    std::string savedRoot;
    UILayer* window = nullptr;
    std::map<std::string, Events> heard;
    std::unique_ptr<InputScriptRunner> runner;
};

TEST_F(InputScriptPlay, TapByNamePressesAndReleasesThatButtonOverTwoFrames) {
    std::string error;
    const uint64_t start = frame();
    ASSERT_TRUE(play("tap Button_Cancel\n", &error)) << error;
    EXPECT_EQ(heard["Button_Cancel"], (Events{T::Began, T::Ended}));
    EXPECT_EQ(heard["Button_Confirm"], Events{});
    EXPECT_EQ(frame() - start, 2u);
}

TEST_F(InputScriptPlay, DragOffAButtonCancelsIt) {
    std::string error;
    const uint64_t start = frame();
    ASSERT_TRUE(play("drag Button_Confirm 20 20 4", &error)) << error;
    const Events& e = heard["Button_Confirm"];
    ASSERT_EQ(e.size(), 6u);  // began, four moves, cancelled
    EXPECT_EQ(e.front(), T::Began);
    EXPECT_EQ(e.back(), T::Canceled);
    EXPECT_EQ(frame() - start, 6u);  // press, four moves, release: one frame each
}

// A name is looked up when its command runs, so the wait before it still plays and is the one
// command counted. The tap after the failure never happens.
TEST_F(InputScriptPlay, UnknownOrHiddenNameStopsTheScriptAtItsLine) {
    std::string error;
    EXPECT_FALSE(play("wait 1\n# comment\ntap Button_Missing\ntap Button_Cancel\n", &error));
    EXPECT_EQ(error, "line 3: no visible widget named \"Button_Missing\" in the running scene");
    EXPECT_EQ(runner->commandsPlayed(), 1u);
    EXPECT_EQ(heard["Button_Cancel"], Events{});

    // Hides the panel around the button, not the button itself: a widget inside something hidden
    // doesn't count as visible.
    window->getWidgetByName("Panel_TiShiWindow")->setVisible(false);
    EXPECT_FALSE(play("tap Button_Cancel", &error));
    EXPECT_EQ(error, "line 1: no visible widget named \"Button_Cancel\" in the running scene");
}

TEST_F(InputScriptPlay, TapByNameFindsTheTopMostOfStackedWindows) {
    // A second back-key window over the first: the script must press the one the player sees.
    UILayer* second = UILayer::create();
    second->addWidget(LayoutReader::widgetFromFile("GUI/TiShiWindowUI_1.ExportJson"));
    // Both layers have order 2000, so the one added later lies on top.
    scene->addChild(second, 2000);
    int topPressed = 0;
    second->getWidgetByName("Button_Cancel")->addTouchEventListener([&](Widget*, TouchEventType t) {
        if (t == T::Ended) ++topPressed;
    });
    ASSERT_TRUE(play("tap Button_Cancel"));
    EXPECT_EQ(topPressed, 1);
    EXPECT_EQ(heard["Button_Cancel"], Events{});
}

TEST_F(InputScriptPlay, TypeFillsTheNamedTextFieldAsTheKeyboardWould) {
    TextField* field = TextField::create();
    field->setName("TextField_Input");
    field->setContentSize({200, 40});
    field->setMaxLength(8);
    std::vector<TextField::EventType> events;
    field->addEventListener([&](TextField*, TextField::EventType e) { events.push_back(e); });
    field->setString("old");
    window->addWidget(field);
    std::string error;
    // Eight characters fit: a, space, b, &, c, =, d and the next space. The old text is gone, so
    // typing replaces it rather than adding to it.
    ASSERT_TRUE(play("type TextField_Input a b&c=d longer than eight", &error)) << error;
    EXPECT_EQ(field->getString(), "a b&c=d ");  // the field's own limit holds
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(events.front(), TextField::EventType::AttachWithIme);
    EXPECT_EQ(events.back(), TextField::EventType::DetachWithIme);

    EXPECT_FALSE(play("type Button_Cancel text", &error));
    EXPECT_EQ(error, "line 1: no visible text field named \"Button_Cancel\" in the running scene");
}

TEST_F(InputScriptPlay, ShotHandsItsFileToTheDrawingBackEndAndStopsOnItsFault) {
    std::string error;
    EXPECT_FALSE(play("shot start.png", &error));
    EXPECT_EQ(error, "line 1: this program draws no pictures");

    InputScript script;
    ASSERT_TRUE(script.parse("shot a.png\nshot b.png\nback", &error)) << error;
    InputScriptRunner shooter(script);
    std::vector<std::string> asked;
    shooter.setShotTaker([&](const std::string& file, std::string& fault) {
        asked.push_back(file);
        fault = "disk full";
        return file == "a.png";
    });
    EXPECT_FALSE(shooter.run(&error));
    EXPECT_EQ(error, "line 2: disk full");
    EXPECT_EQ(asked, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(shooter.commandsPlayed(), 1u);
}

TEST_F(InputScriptPlay, WaitsForAStateRunUntilItComesOrGiveUp) {
    Widget* confirm = window->getWidgetByName("Button_Confirm");
    confirm->setVisible(false);
    // At 60 frames a second the button appears after about 30 frames and the scene id changes
    // after 60. The waits don't add up: the first ends with the button, and the second waits out
    // the rest.
    scene->scheduleOnce([confirm](float) { confirm->setVisible(true); }, 0.5f, "show");
    int sceneId = 3;
    scene->scheduleOnce([&sceneId](float) { sceneId = 4; }, 1.0f, "switch");

    InputScript script;
    ASSERT_TRUE(script.parse("wait widget Button_Confirm\nwait scene 4\ntap Button_Confirm"));
    // Built here instead of through play, because this runner needs a source of scene ids before
    // it runs.
    InputScriptRunner withScenes(script);
    withScenes.setSceneIdSource([&sceneId] { return sceneId; });
    const uint64_t start = frame();
    std::string error;
    ASSERT_TRUE(withScenes.run(&error)) << error;
    // The scene switch fires on frame 60 of the wait; the tap takes two more.
    EXPECT_EQ(frame() - start, 62u);
    EXPECT_EQ(heard["Button_Confirm"], (Events{T::Began, T::Ended}));

    EXPECT_FALSE(play("wait scene 7 0.05", &error));
    EXPECT_EQ(error, "line 1: this program tells no scene ids");
    ASSERT_TRUE(script.parse("wait scene 7 0.05"));
    InputScriptRunner stuck(script);
    // Keeps answering 4, so the wait for 7 must run out; the message gives the scene it was stuck
    // in.
    stuck.setSceneIdSource([] { return 4; });
    EXPECT_FALSE(stuck.run(&error));
    EXPECT_EQ(error, "line 1: scene 7 did not come within 0.05 s (scene 4)");
    EXPECT_FALSE(play("wait widget Button_Nowhere 0.05", &error));
    EXPECT_EQ(error, "line 1: no widget named \"Button_Nowhere\" became visible within 0.05 s");
}

TEST_F(InputScriptPlay, WaitGoneRunsUntilNoWidgetOfThatNameShows) {
    Widget* confirm = window->getWidgetByName("Button_Confirm");
    scene->scheduleOnce([confirm](float) { confirm->setVisible(false); }, 0.5f, "hide");
    const uint64_t start = frame();
    std::string error;
    ASSERT_TRUE(play("wait gone Button_Confirm\nwait gone Button_Nowhere", &error)) << error;
    EXPECT_EQ(frame() - start, 30u);
    confirm->setVisible(true);
    EXPECT_FALSE(play("wait gone Button_Confirm 0.05", &error));
    EXPECT_EQ(error, "line 1: the widget named \"Button_Confirm\" was still visible after 0.05 s");
    EXPECT_FALSE(play("wait gone", &error));
    EXPECT_EQ(error.rfind("line 1: wait gone needs a widget name", 0), 0u) << error;
}

TEST_F(InputScriptPlay, WaitIdleRunsFramesUntilNoAnswerIsOwed) {
    int owed = 3;  // answers still to come, one a frame
    scene->schedule([&owed](float) { owed = owed > 0 ? owed - 1 : 0; }, 0, "answers");
    InputScript script;
    ASSERT_TRUE(script.parse("wait idle 2"));
    InputScriptRunner runner(script);
    runner.setBusySource([&owed] { return owed > 0; });
    const uint64_t start = frame();
    std::string error;
    ASSERT_TRUE(runner.run(&error)) << error;
    EXPECT_EQ(owed, 0);
    EXPECT_EQ(frame() - start, 4u);  // three answers, then one frame for their work

    ASSERT_TRUE(script.parse("wait idle 0.05"));
    InputScriptRunner stuck(script);
    stuck.setBusySource([] { return true; });
    EXPECT_FALSE(stuck.run(&error));
    EXPECT_EQ(error, "line 1: the servers did not answer within 0.05 s");
    EXPECT_FALSE(script.parse("wait idle soon", &error));
}

class BackKeyCounter : public Layer {
public:
    static BackKeyCounter* create() { return createWith(new BackKeyCounter()); }
    void keyBackClicked() override { ++presses; }
    int presses = 0;
};

TEST_F(InputScriptPlay, BackAndWaitReachTheKeypadAndTheClock) {
    BackKeyCounter* keys = BackKeyCounter::create();
    keys->setKeypadEnabled(true);
    scene->addChild(keys);
    const uint64_t start = frame();
    ASSERT_TRUE(play("back\nwait 7\nback"));
    EXPECT_EQ(keys->presses, 2);
    // One frame for each back and seven for the wait: 1 + 7 + 1 = 9.
    EXPECT_EQ(frame() - start, 9u);
}

}  // namespace
