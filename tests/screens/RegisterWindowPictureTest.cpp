// The registration window drawn off-screen after typing through the window's input: the typed
// account shows in its field, the passwords as one star a character, each inside the rectangle
// its layout gives the field.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScreensFixture.h"
#include "engine/TextField.h"
#include "engine/sdl/OffscreenView.h"
#include "engine/sdl/SdlInput.h"
#include "net/ListenerController.h"
#include "screens/RegisterInputLayer.h"

namespace {

// The fields' rectangles in pixels of the 1136 x 640 picture (top-left origin), from
// RegisterInputUI_1: the panel's origin is the screen centre (568, 320), each field 400 x 56
// centred at (40, 110), (40, 30) and (40, -50) from it.
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kAccount{408, 182, 808, 238};
constexpr Box kPassword{408, 262, 808, 318};
constexpr Box kPasswordTwice{408, 342, 808, 398};

class RegisterWindowPictureTest : public ScreensTest {
protected:
    // The window open and scaled in, the three fields typed into as a player would: a click on
    // the field, the text from the keyboard, Enter.
    void typeAndDraw(const std::string& account, const std::string& password, engine::OffscreenView& view) {
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<RegisterInputLayer*>(child)) child->removeFromParent();
        RegisterInputLayer* window = RegisterInputLayer::create();
        ASSERT_NE(window, nullptr);
        scene->addChild(window, ListenerController::LOGIN_WINDOW_Z_ORDER);
        step(30);
        typeInto(kAccount, account);
        typeInto(kPassword, password);
        typeInto(kPasswordTwice, password);
        EXPECT_EQ(window->getAccountField()->getString(), account);
        EXPECT_EQ(window->getPasswordField()->getString(), password);
        EXPECT_EQ(window->getPasswordTwiceField()->getString(), password);
        step(1);
        view.draw(*scene);
    }
    // finish: Enter at the end, which puts the keyboard away.
    void typeInto(const Box& box, const std::string& text, bool finish = true) {
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = (box.x0 + box.x1) / 2, e.button.y = (box.y0 + box.y1) / 2;
        e.type = SDL_MOUSEBUTTONDOWN;
        input.handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        input.handle(e);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text.c_str(), sizeof typed.text.text);
        if (!text.empty()) input.handle(typed);
        if (!finish) return;
        SDL_Event enter{};
        enter.type = SDL_KEYDOWN;
        enter.key.keysym.sym = SDLK_RETURN;
        input.handle(enter);
    }
    // Pixels of the box that differ from the same box of another picture.
    static int changed(engine::OffscreenView& a, engine::OffscreenView& b, const Box& box) {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const engine::Color4B p = a.pixelAt(x, y), q = b.pixelAt(x, y);
                n += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return n;
    }
    // The leftmost and rightmost columns of the box where the two pictures differ.
    static std::pair<int, int> inkColumns(engine::OffscreenView& a, engine::OffscreenView& b,
                                          const Box& box) {
        int left = box.x1, right = box.x0 - 1;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const engine::Color4B p = a.pixelAt(x, y), q = b.pixelAt(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b)
                    left = std::min(left, x), right = std::max(right, x);
            }
        return {left, right};
    }

    engine::SdlInput input;
};

}  // namespace

TEST_F(RegisterWindowPictureTest, TypedAccountShowsAndPasswordsShowAsStarsInTheirFields) {
    engine::OffscreenView empty, typed, sameLength, shorter;
    typeAndDraw("", "", empty);
    typeAndDraw("wanderer", "hunter22", typed);
    typeAndDraw("wanderer", "XYZxyz名字", sameLength);  // eight other characters, one of them wide
    typeAndDraw("wanderer", "abc", shorter);

    // Something is drawn inside each field, and it starts at the field's left edge.
    for (const Box& box : {kAccount, kPassword, kPasswordTwice}) {
        EXPECT_GT(changed(typed, empty, box), 150);
        const auto [left, right] = inkColumns(typed, empty, box);
        EXPECT_LT(left - box.x0, 20);
        EXPECT_GT(right - left, 60);
        EXPECT_LT(right, box.x1);
    }
    // Masked: eight characters of any kind look the same; three look shorter.
    EXPECT_EQ(changed(typed, sameLength, kPassword), 0);
    EXPECT_EQ(changed(typed, sameLength, kPasswordTwice), 0);
    EXPECT_LT(inkColumns(shorter, empty, kPassword).second, inkColumns(typed, empty, kPassword).second - 40);
    // The account is shown as typed, not masked: its eight letters do not look like the eight
    // stars of the password field below it.
    int unlike = 0;
    for (int y = 0; y < kAccount.y1 - kAccount.y0; ++y)
        for (int x = 0; x < kAccount.x1 - kAccount.x0; ++x) {
            const engine::Color4B a = typed.pixelAt(kAccount.x0 + x, kAccount.y0 + y);
            const engine::Color4B p = typed.pixelAt(kPassword.x0 + x, kPassword.y0 + y);
            unlike += a.r != p.r || a.g != p.g || a.b != p.b;
        }
    EXPECT_GT(unlike, 150);
    if (const char* keep = std::getenv("KV_KEEP_PICTURES"))
        typed.savePng(std::string(keep) + "/register_typed.png");
}

TEST_F(RegisterWindowPictureTest, TheInputMethodsCompositionShowsUnderlinedAtTheCaret) {
    engine::OffscreenView before, composing;
    typeAndDraw("ann", "", before);
    typeInto(kAccount, "", false);  // the account field takes the keyboard again, its text kept
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(edit.edit.text, "你好", sizeof edit.edit.text);
    input.handle(edit);
    // The caret blinks: draw on a frame where it is hidden, so only the composition differs.
    while (engine::Director::instance().getFrameCount() / 30 % 2 == 0) step(1);
    composing.draw(*scene);
    const auto [left, right] = inkColumns(composing, before, kAccount);
    // After the three letters, two wide characters; and under them a line across their width.
    EXPECT_GT(left, kAccount.x0 + 30);
    EXPECT_GT(right - left, 40);
    int underlined = 0;
    for (int y = kAccount.y0; y < kAccount.y1; ++y) {
        int run = 0;
        for (int x = left; x <= right; ++x) {
            const engine::Color4B p = composing.pixelAt(x, y), q = before.pixelAt(x, y);
            run += p.r != q.r || p.g != q.g || p.b != q.b;
        }
        underlined = std::max(underlined, run);
    }
    EXPECT_GE(underlined, right - left - 2);
    if (const char* keep = std::getenv("KV_KEEP_PICTURES"))
        composing.savePng(std::string(keep) + "/register_composing.png");
}
