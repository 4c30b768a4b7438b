/*
 * Feeds hand-built SDL events to an SdlInput and checks what reaches a layer in the running scene.
 * The fixture adds a recording layer with touch and keypad enabled and tells the input its window
 * size. Tests then build events, pass them to handle() and compare the layer's log or its count of
 * back presses. The log is compared whole, so order, ids and coordinates must all match.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/sdl/SdlInput.h"

using namespace engine;

namespace {

// (phase, touch id, x, y) of every touch a layer hears; 0 began, 1 moved, 2 ended.
using Heard = std::tuple<int, int, float, float>;

class ListeningLayer : public Layer {
public:
    static ListeningLayer* create() {
        auto* l = new ListeningLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // The comma drops the result of emplace_back, so this logs the touch and returns true.
    bool onTouchBegan(const Touch& t) override {
        return heard.emplace_back(0, t.id, t.location.x, t.location.y), true;
    }
    void onTouchMoved(const Touch& t) override { heard.emplace_back(1, t.id, t.location.x, t.location.y); }
    void onTouchEnded(const Touch& t) override { heard.emplace_back(2, t.id, t.location.x, t.location.y); }
    void keyBackClicked() override { ++backs; }
    std::vector<Heard> heard;
    int backs = 0;
};

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are separate members of the SDL_Event union, so the coordinates must
    // go into the one that fits the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = fx, e.tfinger.y = fy;
    return e;
}

class SdlInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = ListeningLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        // A window of half the design size: one pixel is two points, y counted upwards.
        input.setWindowSize(568, 320);
    }
    ListeningLayer* layer = nullptr;
    SdlInput input;
};

}  // namespace

// The pixel (100, 300) becomes x 100 * 2 = 200 and y (320 - 300) * 2 = 40.
TEST_F(SdlInputTest, TheMouseIsOneFingerInDesignPoints) {
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEMOTION, 5, 5)));  // no button: nothing
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 300));
    input.handle(mouse(SDL_MOUSEMOTION, 110, 290));
    input.handle(mouse(SDL_MOUSEBUTTONUP, 120, 280));
    const std::vector<Heard> expected = {{0, 0, 200, 40}, {1, 0, 220, 60}, {2, 0, 240, 80}};
    EXPECT_EQ(layer->heard, expected);
}

// SDL gives finger positions as fractions of the window with y down, so (0.25, 0) is (284, 640) in
// design points. Finger 91 keeps touch id 2 after finger 77 has lifted.
TEST_F(SdlInputTest, FingersAreSeparateTouchesAndMouseCopiesOfThemAreDropped) {
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 91, 0.25f, 0.0f));
    SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Marks the press as one SDL derived from a finger; the expected list has no entry for it.
    copy.button.which = SDL_TOUCH_MOUSEID;
    input.handle(copy);
    input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERMOTION, 91, 0.5f, 0.0f));
    const std::vector<Heard> expected = {
        {0, 1, 568, 320}, {0, 2, 284, 640}, {2, 1, 568, 320}, {1, 2, 568, 640}};
    EXPECT_EQ(layer->heard, expected);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndClosingTheWindowQuits) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input.handle(key));
    key.key.repeat = 1;  // held down: still one press
    input.handle(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_a;
    input.handle(key);
    EXPECT_EQ(layer->backs, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.handle(quit));
}
