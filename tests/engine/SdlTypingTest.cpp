// Typing into a text field through the window's input: SDL's text, composition and key events
// against the text, caret and keyboard state they leave.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/TextField.h"
#include "engine/UILayer.h"
#include "engine/sdl/SdlInput.h"

using namespace engine;

namespace {

// One input step: typed text ("t"), an input method's composition ("c"), or a key with modifiers.
struct Step {
    // 't' and 'c' use only the text; eventOf takes any other kind as a key press and uses only key
    // and mod.
    char kind;
    std::string text;
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 mod = KMOD_NONE;
};
Step typed(std::string text) {
    return {'t', std::move(text)};
}
Step composing(std::string text) {
    return {'c', std::move(text)};
}
Step key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    return {'k', "", k, mod};
}

// Starts from a zeroed event and fills in only the fields its kind needs, so a step never carries
// values over from the one before.
SDL_Event eventOf(const Step& s) {
    SDL_Event e{};
    if (s.kind == 't') {
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array and SDL_strlcpy cuts what does not fit, so a
        // step's text must be short.
        SDL_strlcpy(e.text.text, s.text.c_str(), sizeof e.text.text);
    } else if (s.kind == 'c') {
        e.type = SDL_TEXTEDITING;
        SDL_strlcpy(e.edit.text, s.text.c_str(), sizeof e.edit.text);
        e.edit.length = 0;
    } else {
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = s.key;
        e.key.keysym.mod = s.mod;
    }
    return e;
}

// Counts the back key calls that reach the scene, which shows whether Escape was used up by a text
// field or passed on.
class BackCounter : public Layer {
public:
    // The layer is autoreleased, so the caller has to add it to a parent to keep it.
    static BackCounter* create() {
        auto* l = new BackCounter();
        l->init();
        l->autorelease();
        return l;
    }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

class SdlTypingTest : public EngineTest {
protected:
    // The base SetUp runs first because the scene used here comes from it. The back counter needs
    // its keypad enabled to hear the back key.
    void SetUp() override {
        EngineTest::SetUp();
        back = BackCounter::create();
        back->setKeypadEnabled(true);
        scene->addChild(back);
        ui = UILayer::create();
        scene->addChild(ui);
        field = makeField({400, 300});
        // At this size one window pixel is one design point, which tapAt relies on.
        input.setWindowSize(1136, 640);
        // The reader looks at the member when a paste happens, so a test can change the clipboard
        // at any time after SetUp.
        input.setClipboardReader([this] { return clipboard; });
    }
    // Each field is 400 by 56. Tests place a second one 100 points lower, so the two do not
    // overlap and a tap hits just one.
    TextField* makeField(Vec2 at) {
        TextField* f = TextField::create("", "", 28);
        f->setContentSize({400, 56});
        f->setPosition(at);
        ui->addWidget(f);
        return f;
    }
    // A tap at a design point, as the window's mouse gives it (y counted down from the top).
    void tapAt(Vec2 p) {
        SDL_Event e{};
        // The mouse counts y from the top: design y 300 becomes window y 340.
        e.button.button = SDL_BUTTON_LEFT, e.button.x = int(p.x), e.button.y = int(640 - p.y);
        e.type = SDL_MOUSEBUTTONDOWN;
        input.handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        input.handle(e);
    }
    // Taps the middle of the field, half of its 400 by 56 size, turned into scene coordinates.
    void tap(TextField* f) { tapAt(f->convertToWorldSpace({200, 28})); }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) input.handle(eventOf(s));
    }

    // Plain pointers into the scene, which keeps the nodes alive; a test that removes a node must
    // not use its pointer afterwards.
    BackCounter* back = nullptr;
    UILayer* ui = nullptr;
    TextField* field = nullptr;
    SdlInput input;
    std::string clipboard;
};

}  // namespace

TEST_F(SdlTypingTest, KeyAndTextEventsEditTheFieldAtTheCaret) {
    // A maxLength of 0 sets no limit. Lengths and carets count characters, not bytes: "名字a" has a
    // caret of 3.
    struct Case {
        const char* what;
        std::size_t maxLength;
        std::vector<Step> steps;
        std::string text;
        std::size_t caret;
        bool attached;
    };
    // For example, "xabc" with Home and Delete loses its x, End puts the caret at 3, and "d" makes
    // "abcd" with the caret at 4. The clipboard's first line "pa ste" has six characters; with a
    // limit of 4 and an "x" already typed only three fit, giving "xpa ".
    const Case cases[] = {
        {"plain letters", 0, {typed("war"), typed("den")}, "warden", 6, true},
        {"backspace takes a whole Chinese character", 0, {typed("名字"), key(SDLK_BACKSPACE)}, "名", 1, true},
        {"backspace on an empty field", 0, {key(SDLK_BACKSPACE), typed("a")}, "a", 1, true},
        {"typing in the middle", 0, {typed("ac"), key(SDLK_LEFT), typed("b")}, "abc", 2, true},
        {"home, delete, end",
         0,
         {typed("xabc"), key(SDLK_HOME), key(SDLK_DELETE), key(SDLK_END), typed("d")},
         "abcd",
         4,
         true},
        {"arrows stop at the ends",
         0,
         {typed("汉"), key(SDLK_RIGHT), key(SDLK_LEFT), key(SDLK_LEFT), typed("a")},
         "a汉",
         1,
         true},
        {"backspace in the middle", 0, {typed("a名b"), key(SDLK_LEFT), key(SDLK_BACKSPACE)}, "ab", 1, true},
        {"enter finishes", 0, {typed("hero"), key(SDLK_RETURN), typed("late")}, "hero", 4, false},
        {"keypad enter finishes", 0, {typed("x"), key(SDLK_KP_ENTER)}, "x", 1, false},
        {"escape puts the keyboard away", 0, {typed("x"), key(SDLK_ESCAPE), typed("y")}, "x", 1, false},
        {"the maximum length counts characters", 3, {typed("名字ab"), typed("c")}, "名字a", 3, true},
        {"full field in the middle", 3, {typed("abc"), key(SDLK_LEFT), typed("x")}, "abc", 2, true},
        {"a composition is not text until committed",
         0,
         {typed("a"), composing("ni"), composing("nih")},
         "a",
         1,
         true},
        {"the committed characters replace the composition",
         0,
         {composing("nihao"), typed("你好"), composing("")},
         "你好",
         2,
         true},
        {"editing keys belong to the input method while it composes",
         0,
         {typed("ab"), composing("n"), key(SDLK_BACKSPACE), key(SDLK_LEFT)},
         "ab",
         2,
         true},
        {"ctrl+v pastes the first line",
         0,
         {typed("<"), key(SDLK_v, KMOD_LCTRL), typed(">")},
         "<pa ste>",
         8,
         true},
        {"shift+insert pastes", 0, {key(SDLK_INSERT, KMOD_LSHIFT)}, "pa ste", 6, true},
        {"v without ctrl is text, not a key", 0, {key(SDLK_v), typed("v")}, "v", 1, true},
        {"paste is cut to the maximum length", 4, {typed("x"), key(SDLK_v, KMOD_RCTRL)}, "xpa ", 4, true},
    };
    for (const Case& c : cases) {
        field->setMaxLength(c.maxLength);
        field->setString("");
        clipboard = "pa ste\nsecond line";
        // The tap gives the field the keyboard; without it the steps would reach no field.
        tap(field);
        ASSERT_TRUE(field->isAttachedWithIME()) << c.what;
        play(c.steps);
        EXPECT_EQ(field->getString(), c.text) << c.what;
        EXPECT_EQ(field->getCaretPosition(), c.caret) << c.what;
        EXPECT_EQ(field->isAttachedWithIME(), c.attached) << c.what;
        // Many cases end with the field still attached, some in the middle of a composition.
        // Letting go here makes the next tap attach it afresh.
        field->detachWithIME();
    }
    EXPECT_EQ(back->backs, 0);  // Escape with a field in use is not the back key
}

TEST_F(SdlTypingTest, NoFieldHoldsTheKeyboardUntilOneIsTouchedAndTouchesMoveOrEndTheFocus) {
    TextField* other = makeField({400, 200});
    // With no field attached, text and keys are dropped and not kept for the field touched next.
    play({typed("lost"), key(SDLK_BACKSPACE)});
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(TextField::getAttached(), nullptr);

    tap(field);
    play({typed("ann")});
    tap(other);  // the second field takes the keyboard from the first
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextField::getAttached(), other);
    play({typed("secret")});
    EXPECT_EQ(field->getString(), "ann");
    EXPECT_EQ(other->getString(), "secret");

    tapAt({100, 600});  // a touch away from both lets the keyboard go
    EXPECT_EQ(TextField::getAttached(), nullptr);
    play({key(SDLK_ESCAPE)});
    EXPECT_EQ(back->backs, 1);  // now Escape is the back key again
}

TEST_F(SdlTypingTest, TabMovesToTheNextFieldOfTheSameWindowAndShiftTabBack) {
    TextField* second = makeField({400, 200});
    UILayer* other = UILayer::create();  // another window: Tab never reaches its field
    scene->addChild(other);
    TextField* elsewhere = TextField::create("", "", 28);
    other->addWidget(elsewhere);
    tap(field);
    // Tab itself leaves no character behind: it moves the keyboard, so "pw" lands in the second
    // field.
    play({typed("ann"), key(SDLK_TAB), typed("pw")});
    EXPECT_EQ(field->getString(), "ann");
    EXPECT_EQ(second->getString(), "pw");
    play({key(SDLK_TAB)});  // round to the first again
    EXPECT_EQ(TextField::getAttached(), field);
    // Shift and Tab go backwards from the first field and wrap round to the second, where the text
    // is added after the "pw" it already holds.
    play({key(SDLK_TAB, KMOD_LSHIFT), typed("!")});
    EXPECT_EQ(second->getString(), "pw!");
    EXPECT_EQ(elsewhere->getString(), "");
}

TEST_F(SdlTypingTest, AFieldLeavingTheSceneLetsTheKeyboardGo) {
    std::vector<TextField*> heard;
    // The handler is shared by all fields and refers to a local vector, so it has to be taken off
    // again before the test ends.
    TextField::setKeyboardHandler([&](TextField* f) { heard.push_back(f); });
    tap(field);
    play({composing("zh")});
    // The window goes while its field is attached and composing. From here on the field may be
    // gone, so its pointer is only compared and never followed.
    ui->removeFromParent();
    EXPECT_EQ(TextField::getAttached(), nullptr);
    play({typed("x")});  // reaches nobody
    TextField::setKeyboardHandler(nullptr);
    // One call for the field gaining the keyboard and one with null for its release; the
    // composition and the stray text cause none.
    EXPECT_EQ(heard, (std::vector<TextField*>{field, nullptr}));
}

TEST_F(SdlTypingTest, PasswordFieldsShowStarsForTextAndComposition) {
    field->setPasswordEnabled(true);
    field->setPlaceHolder("password");
    // The placeholder is shown in clear even in a password field, and it comes as the text after
    // the caret.
    EXPECT_TRUE(field->getShown().placeholder);
    EXPECT_EQ(field->getShown().afterCaret, "password");
    tap(field);
    // Left puts the caret between 密 and w, so the composition stands between two hidden characters
    // and one.
    play({typed("p密w"), key(SDLK_LEFT), composing("ab")});
    EXPECT_EQ(field->getString(), "p密w");
    const TextField::Shown shown = field->getShown();
    EXPECT_FALSE(shown.placeholder);
    // One star stands for one character, not one byte: 密 takes three bytes in UTF-8 but gives a
    // single star.
    EXPECT_EQ(shown.beforeCaret, "**");
    EXPECT_EQ(shown.composition, "**");
    EXPECT_EQ(shown.afterCaret, "*");
}
