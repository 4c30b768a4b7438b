// The start screen, the login window and the message windows drawn off-screen: in the rectangles
// the layouts give their widgets, the pictures are there (the widget's own pixels, not the clear
// colour and not what lies behind it).
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "LoginFixture.h"
#include "app/TiShiWindowLayer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/OffscreenView.h"
#include "screens/LoginInputLayer.h"
#include "screens/RegisterInputLayer.h"

namespace {

class ScreenPictures : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        // The start screen's walkers wear the figure sheet the loading screen reads in the game.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("misc/bones/SKETCH_ALL.plist");
        view = std::make_unique<engine::OffscreenView>(1136, 640);
    }
    std::vector<engine::Color4B> draw() {
        view->draw(*running());
        std::vector<engine::Color4B> px;
        px.reserve(1136 * 640);
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 1136; ++x) px.push_back(view->pixelAt(x, y));
        return px;
    }
    // The widget's rectangle on the picture: left, top, right, bottom (rows from the top).
    static std::array<int, 4> boxOf(const engine::Node* n) {
        const engine::AffineTransform t = n->nodeToWorldTransform();
        const engine::Size s = n->getContentSize();
        const engine::Vec2 a = t.apply({0, 0}), b = t.apply({s.width, s.height});
        return {std::max(0, static_cast<int>(std::min(a.x, b.x))),
                std::max(0, 640 - static_cast<int>(std::max(a.y, b.y))),
                std::min(1136, static_cast<int>(std::max(a.x, b.x))),
                std::min(640, 640 - static_cast<int>(std::min(a.y, b.y)))};
    }
    // The share of a widget's rectangle its own pictures cover: the pixels that change when it is
    // hidden. A picture the layout names but nobody drew covers nothing.
    double cover(engine::Widget* w) {
        EXPECT_TRUE(w);
        if (!w) return 0;
        const auto with = draw();
        w->setVisible(false);
        const auto without = draw();
        w->setVisible(true);
        const auto b = boxOf(w);
        long changed = 0, all = 0;
        for (int y = b[1]; y < b[3]; ++y)
            for (int x = b[0]; x < b[2]; ++x) {
                const engine::Color4B p = with[y * 1136 + x], q = without[y * 1136 + x];
                changed += p.r != q.r || p.g != q.g || p.b != q.b;
                ++all;
            }
        return all ? double(changed) / all : 0;
    }
    // The share of the picture left in the clear colour.
    double clearShare() {
        const auto px = draw();
        long clear = std::count_if(px.begin(), px.end(),
                                   [](engine::Color4B c) { return c.r == 0 && c.g == 0 && c.b == 0; });
        return double(clear) / px.size();
    }
    static engine::Widget* widget(engine::Node* layer, const char* name) {
        return engine::InputScriptRunner::findVisibleWidget(layer, name);
    }

    std::unique_ptr<engine::OffscreenView> view;
};

TEST_F(ScreenPictures, TheStartScreenShowsItsBackgroundEmblemAndButtons) {
    ASSERT_NE(showStartScreen(), nullptr);
    step(30);
    EXPECT_LT(clearShare(), 0.001);
    // What lies in front of the background (the emblem, the walkers) hides some of it.
    EXPECT_GT(cover(widget(running(), "Image_Bg")), 0.8);
    EXPECT_GT(cover(widget(running(), "Image_Logo")), 0.4);
    EXPECT_GT(cover(widget(running(), "Button_Login")), 0.7);
}

TEST_F(ScreenPictures, TheLoginAndRegistrationWindowsShowTheirFrameFieldsAndButtons) {
    ASSERT_NE(showStartScreen(), nullptr);
    LoginInputLayer* login = openWindow<LoginInputLayer>();
    step(30);  // scaled in
    // A window's frame has rounded corners, and its fields and buttons lie in front of it.
    EXPECT_GT(cover(widget(login, "Image_Bg")), 0.5);
    for (const char* name : {"Image_AccountInputBg", "Image_PasswordInputBg"})
        EXPECT_GT(cover(widget(login, name)), 0.9) << name;
    for (const char* name :
         {"Image_AccountIcon", "Image_PasswordIcon", "Button_Close", "Button_Login", "Button_Register"})
        EXPECT_GT(cover(widget(login, name)), 0.6) << name;
    login->removeFromParent();
    RegisterInputLayer* registration = openWindow<RegisterInputLayer>();
    step(30);
    EXPECT_GT(cover(widget(registration, "Image_Bg")), 0.5);
    for (const char* name : {"Image_AccountInputBg", "Image_PasswordInputBg", "Image_PasswordTwiceInputBg"})
        EXPECT_GT(cover(widget(registration, name)), 0.9) << name;
    for (const char* name : {"Button_Close", "Button_Register", "Image_PasswordTwiceIcon"})
        EXPECT_GT(cover(widget(registration, name)), 0.6) << name;
}

TEST_F(ScreenPictures, TheMessageWindowsShowTheirFrameAndBothButtons) {
    ASSERT_NE(showStartScreen(), nullptr);
    TiShiWindowLayer* question = TiShiWindowLayer::create();
    running()->addChild(question, GeneralPopWindowLayer::WINDOW_Z_ORDER);
    step(30);
    EXPECT_GT(cover(widget(question, "Panel_TiShiWindow")), 0.6);
    for (const char* name : {"Button_Confirm", "Button_Cancel"})
        EXPECT_GT(cover(widget(question, name)), 0.7) << name;
    question->removeFromParent();

    GeneralPopWindowLayer* pop = GeneralPopWindowLayer::create(
        0, 3, [](int) {}, 0, "ID_MSG_NET_ERR", true);
    running()->addChild(pop, GeneralPopWindowLayer::WINDOW_Z_ORDER);
    step(30);
    EXPECT_GT(cover(pop->getWidgetByName("Image_Bg")), 0.6);
    for (const char* name : {"Button_Confirm", "Button_Cancel"})
        EXPECT_GT(cover(pop->getWidgetByName(name)), 0.7) << name;
}

}  // namespace
