/*
 * Checks the common message window: which buttons and title it shows, what it tells its receiver,
 * how it closes, and how friend deletion and failed answers go through it. Each test opens a
 * window with show(), which waits until it is fully scaled in, then taps it by script and compares
 * the values gathered in results. Windows are closed or removed before the next case, because the
 * searches by type would find leftovers.
 */
#include "ScreensFixture.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "screens/GeneralPopWindowLayer.h"

namespace {

using Pop = GeneralPopWindowLayer;

class PopWindowTest : public ScreensTest {
protected:
    // With the default arguments the text is an id to look up; isId false hands the text over as
    // the words to show. withReceiver false passes an empty function, so the window has nobody to
    // tell.
    Pop* show(int title, int window, int value = 0, const std::string& text = "ID_MSG_NET_ERR",
              bool isId = true, bool withReceiver = true) {
        Pop::Receiver r;
        if (withReceiver) r = [this](int v) { results.push_back(v); };
        Pop* pop = Pop::create(title, window, r, value, text, isId);
        scene->addChild(pop, Pop::WINDOW_Z_ORDER);
        step(20);  // scaled in
        return pop;
    }
    static std::string info(Pop* pop) {
        auto* label = dynamic_cast<engine::Text*>(pop->getWidgetByName("Label_Info"));
        return label ? label->getString() : "<no label>";
    }
    // Every value the receiver got, in order, so its size also shows how often the receiver was
    // called.
    std::vector<int> results;
};

TEST_F(PopWindowTest, WindowKindsChooseTheButtons) {
    // The window kind works like two bits, 1 for confirm and 2 for cancel: kind 3 has both buttons
    // and kind 0 has none.
    const struct {
        int window;
        bool confirm, cancel;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        Pop* pop = show(0, c.window);
        engine::Widget* confirm = pop->getWidgetByName("Button_Confirm");
        engine::Widget* cancel = pop->getWidgetByName("Button_Cancel");
        ASSERT_TRUE(confirm && cancel);
        EXPECT_EQ(confirm->isVisible(), c.confirm) << c.window;
        EXPECT_EQ(confirm->isTouchEnabled(), c.confirm) << c.window;
        EXPECT_EQ(cancel->isVisible(), c.cancel) << c.window;
        // A button that stands alone moves to the middle, x = 0, and a lone cancel button also
        // sits at the height of the confirm button.
        if (c.window == 1) {
            EXPECT_EQ(confirm->getPositionX(), 0);
        }
        if (c.window == 2) {
            EXPECT_EQ(cancel->getPositionX(), 0);
            EXPECT_EQ(cancel->getPositionY(), confirm->getPositionY());
        }
        if (c.window == 3) {
            EXPECT_LT(cancel->getPositionX(), confirm->getPositionX());
        }
        pop->removeFromParent();
    }
}

TEST_F(PopWindowTest, TitlesAndTexts) {
    Pop* recharge = show(2, 3, 0, "体力 %s %d", false);
    auto* title = dynamic_cast<engine::ImageView*>(recharge->getWidgetByName("Image_Title"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getTextureFile(), "GeneralPopWindowUI/title_recharge.png");
    EXPECT_TRUE(recharge->getWidgetByName("Image_Bg")->isTouchEnabled());
    // A server text is shown as it is, never as a format.
    EXPECT_EQ(info(recharge), "体力 %s %d");
    Pop* plain = show(0, 0);
    EXPECT_FALSE(plain->getWidgetByName("Image_Title")->isVisible());
    // A window without buttons closes on a touch anywhere, and its background takes no touches of
    // its own. With buttons, the background does take them.
    EXPECT_FALSE(plain->getWidgetByName("Image_Bg")->isTouchEnabled());
    EXPECT_EQ(info(plain), KV_TextFactory::GetMsg("ID_MSG_NET_ERR"));
    // If the text were missing from the table, both sides above could be empty and still agree, so
    // it is checked separately.
    EXPECT_FALSE(info(plain).empty());
}

TEST_F(PopWindowTest, ConfirmAndCancelTellTheReceiverByTitleKind) {
    // The same button means different things by title: confirm gives 1 for titles 0 and 2 but -1
    // for title 3, and cancel gives 0 for titles 0 and 3 but -1 for title 1. Confirm with title 1
    // asks the server first and has a test of its own below.
    const struct {
        int title;
        const char* button;
        int result;
        bool removedAtOnce;
    } cases[] = {{0, "Button_Confirm", 1, false}, {2, "Button_Confirm", 1, false},
                 {3, "Button_Confirm", -1, true}, {0, "Button_Cancel", 0, false},
                 {3, "Button_Cancel", 0, false},  {1, "Button_Cancel", -1, false}};
    for (const auto& c : cases) {
        results.clear();
        // The count runs on through the cases, so each compares with the value just before its own
        // tap.
        const int sounds = confirmationSounds();
        Pop* pop = show(c.title, 3);
        // The window may leave the scene during the tap, and this reference keeps the pointer
        // usable for the checks after it.
        engine::RefPtr<Pop> keep(pop);
        ASSERT_TRUE(play(std::string("tap ") + c.button)) << c.title << c.button;
        EXPECT_EQ(results, std::vector<int>{c.result}) << c.title << c.button;
        EXPECT_EQ(confirmationSounds(), sounds + 1);
        if (c.removedAtOnce) {
            EXPECT_EQ(pop->getParent(), nullptr) << c.title << c.button;
            continue;
        }
        // Closing scales the window out before it goes.
        EXPECT_EQ(pop->getParent(), scene) << c.title << c.button;
        EXPECT_TRUE(pop->isClosing());
        step(20);
        EXPECT_EQ(pop->getParent(), nullptr) << c.title << c.button;
        // The receiver is told at the tap and must not be told again when the window finally goes.
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(PopWindowTest, AWindowWithoutButtonsClosesOnATouchAnywhere) {
    // With no receiver the touch must still close the window, even far from its middle.
    Pop* silent = show(0, 0, 0, "ID_MSG_NET_ERR", true, false);
    engine::RefPtr<Pop> keepSilent(silent);
    ASSERT_TRUE(play("tap 40 600\nwait 20"));
    EXPECT_EQ(silent->getParent(), nullptr);
    EXPECT_TRUE(results.empty());

    Pop* told = show(0, 0);
    engine::RefPtr<Pop> keepTold(told);
    ASSERT_TRUE(play("tap 568 320\ntap 568 320\nwait 20"));
    EXPECT_EQ(told->getParent(), nullptr);
    EXPECT_EQ(results, std::vector<int>{0});  // a second touch while closing does nothing
}

TEST_F(PopWindowTest, FriendDeletionAskTheServerAndKeepTheWindowOnFailure) {
    startServer();
    // An answer with neither known key closes the window without telling the receiver. An error
    // and a dead server both give -1 and leave the window open.
    const struct {
        const char* answer;  // nullptr: no server
        std::vector<int> results;
        bool windowStays;
        const char* errorText;  // nullptr: no error window
    } cases[] = {
        {"<key>success_msg</key><string>deleted</string>", {0}, false, nullptr},
        {"<key>other</key><string>1</string>", {}, false, nullptr},
        {"<key>error_msg</key><string>not your friend</string>", {-1}, true, "not your friend"},
        {nullptr, {-1}, true, "ID_MSG_NET_ERR"},
    };
    // The real mask, counted: a fast answer may take it away within the frame of the tap.
    int masks = 0;
    HTTPClient::setMaskHooks(
        [&] {
            ++masks;
            ShieldingLayer::showShildingLayer();
        },
        [] { ShieldingLayer::removeSelf(); });
    for (const auto& c : cases) {
        results.clear();
        const int masksBefore = masks;
        if (c.answer) answer("deleteFriend.php", plist(c.answer));
        // This leaves the game address pointing at a closed port, so the case without a server has
        // to be the last one.
        if (!c.answer)
            ServerSettings::instance().setGameUrl(
                "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/");
        // The value 77 is the friend to delete and comes back below as friend_id.
        Pop* pop = show(1, 3, 77);
        engine::RefPtr<Pop> keep(pop);
        ASSERT_TRUE(play("tap Button_Confirm"));
        EXPECT_EQ(masks, masksBefore + 1);
        ASSERT_TRUE(waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; }));
        step(20);
        EXPECT_FALSE(ShieldingLayer::isShown());
        // Without a server no request arrives, and the recorded fields would still be those of the
        // case before.
        if (c.answer) {
            EXPECT_EQ(seenField("friend_id"), "77");
            EXPECT_EQ(seenField("user_id"), "42");
            EXPECT_EQ(seenField("cur_token"), "tok");
        }
        EXPECT_EQ(results, c.results) << (c.answer ? c.answer : "no server");
        EXPECT_EQ(pop->getParent() != nullptr, c.windowStays) << (c.answer ? c.answer : "no server");
        const auto windows = layersOf<Pop>();
        if (c.errorText) {
            ASSERT_EQ(windows.size(), 2u);
            EXPECT_EQ(windows[0], pop);  // the confirmation stays under the error
            // The network failure is given as an id and must be looked up, while the server's own
            // words are expected unchanged.
            const std::string expected = std::string(c.errorText) == "ID_MSG_NET_ERR"
                                             ? KV_TextFactory::GetMsg(c.errorText)
                                             : c.errorText;
            EXPECT_EQ(info(windows[1]), expected);
            EXPECT_EQ(windows[1]->getWindowKind(), 0);
            // Both the confirmation and the error are still open here. Left in place, they would
            // be counted in the next case.
            for (Pop* w : windows) w->removeFromParent();
        } else {
            EXPECT_TRUE(windows.empty());
        }
    }
}

TEST_F(PopWindowTest, AnswerFailuresAreShownTheCommonWay) {
    const engine::PlistValue refused = [] {
        auto d = engine::PlistValue::dict();
        d.set("error_msg", engine::PlistValue::text("100% 满"));
        return d;
    }();
    const engine::PlistValue fine = engine::PlistValue::dict();
    // A null answer counts as a network failure, an answer with error_msg shows that text, and one
    // without it is no failure and opens nothing. Three calls therefore leave two windows.
    EXPECT_TRUE(Pop::showAnswerFailure(scene, nullptr));
    EXPECT_TRUE(Pop::showAnswerFailure(scene, &refused));
    EXPECT_FALSE(Pop::showAnswerFailure(scene, &fine));
    const auto windows = layersOf<Pop>();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(info(windows[0]), KV_TextFactory::GetMsg("ID_MSG_NET_ERR"));
    // The percent sign has to survive, which shows that the server's text is not used as a format.
    EXPECT_EQ(info(windows[1]), "100% 满");
}

}  // namespace
