/*
 * Checks the opening and closing animation that the login, register, code input and message
 * windows share through PopUpPanelLayer. Each test takes the factories from windows(), puts a new
 * window into the running scene and counts frames. The counts are exact: the panel must reach its
 * full size on the 18th frame, and a closed window must leave its parent on the 18th frame after
 * close().
 */
#include <functional>

#include "LoginFixture.h"
#include "engine/RefPtr.h"
#include "screens/GeneralInputLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/LoginInputLayer.h"
#include "screens/RegisterInputLayer.h"

namespace {

class PopUpPanelTest : public LoginTest {
protected:
    struct Window {
        const char* what;
        // A factory and not a window, because each test needs an instance that has not been shown
        // yet.
        std::function<PopUpPanelLayer*()> make;
        // The widget whose scale carries the animation; the tests read its scale and not that of
        // the window.
        const char* panel;
    };
    static std::vector<Window> windows() {
        return {
            {"login", [] { return LoginInputLayer::create(); }, "Panel_LoginInput"},
            {"register", [] { return RegisterInputLayer::create(); }, "Panel_RegisterInput"},
            {"input", [] { return GeneralInputLayer::create(GeneralInputLayer::INPUT_EXCHANGE_CODE); },
             "Panel_GeneralInput"},
            {"message",
             [] {
                 return GeneralPopWindowLayer::create(GeneralPopWindowLayer::POP_TITLE_NONE,
                                                      GeneralPopWindowLayer::POPWINDOW_CONFIRM, {}, 0,
                                                      "hello", false);
             },
             "Panel_PopWindow"},
        };
    }
};

// 0.3 s at 60 frames a second: both the opening and the closing take 18 frames.
constexpr int kAnimationFrames = 18;

TEST_F(PopUpPanelTest, PanelOvershootsWhenShownAndSwellsBeforeShrinkingAwayWhenClosed) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.what);
        // The test holds its own reference, since closing removes the window from its parent and
        // getParent() is still asked afterwards.
        engine::RefPtr<PopUpPanelLayer> window(w.make());
        ASSERT_NE(window.get(), nullptr);
        engine::Widget* panel = window->getWidgetByName(w.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getScale(), 0.0f);

        running()->addChild(window.get(), GeneralPopWindowLayer::WINDOW_Z_ORDER);
        float largest = 0;
        // Steps frames 1 to 17. The 18th follows on its own below and must land on exactly 1.0.
        for (int i = 1; i < kAnimationFrames; ++i) {
            step();
            largest = std::max(largest, panel->getScale());
        }
        EXPECT_GT(largest, 1.0f);  // the back-out ease overshoots
        step();
        EXPECT_EQ(panel->getScale(), 1.0f);

        window->close();
        EXPECT_TRUE(window->isClosing());
        float swelled = 0;
        for (int i = 1; i < kAnimationFrames; ++i) {
            step();
            swelled = std::max(swelled, panel->getScale());
        }
        EXPECT_GT(swelled, 1.0f);  // the back-in ease draws back before it shrinks
        EXPECT_EQ(window->getParent(), running());
        step();
        EXPECT_EQ(window->getParent(), nullptr);
    }
}

TEST_F(PopUpPanelTest, ClosingWindowTakesNoTapsAndOneNeverShownGoesAtOnce) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.what);
        engine::RefPtr<PopUpPanelLayer> shown(w.make());
        running()->addChild(shown.get(), GeneralPopWindowLayer::WINDOW_Z_ORDER);
        step(kAnimationFrames);
        shown->close();
        const int sounds = confirmationSounds();
        // Calls the handler directly, so it is the closing window itself that has to ignore the
        // tap.
        shown->onClickClose(nullptr, engine::TouchEventType::Ended);
        EXPECT_EQ(confirmationSounds(), sounds);
        EXPECT_EQ(shown->getParent(), running());  // the closing run was not restarted or cut short
        step(kAnimationFrames);
        EXPECT_EQ(shown->getParent(), nullptr);

        // Added to a node that is not on screen: nothing would ever run its closing.
        engine::RefPtr<engine::Node> offScreen(engine::Node::create());
        engine::RefPtr<PopUpPanelLayer> hidden(w.make());
        offScreen->addChild(hidden.get());
        // No frame is stepped after this call, so the removal has to happen inside close().
        hidden->close();
        EXPECT_EQ(hidden->getParent(), nullptr);
    }
}

}  // namespace
