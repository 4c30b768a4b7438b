/*
 * Sends requests through the game's channel to a local HTTP server and checks what the waiting
 * screen receives and when the mask comes and goes. A test installs a handler, registers a screen
 * and sends; answers are handed over while waitUntil steps frames. Handlers run on server threads,
 * so what they share with the test is locked or atomic. The mask hooks count calls, which shows
 * that one mask spans overlapping requests and is also removed after failures.
 */
#include <atomic>
#include <mutex>

#include "ChannelFixture.h"
#include "net/ServerApi.h"

namespace {

TEST_F(ChannelTest, PostsTheFormBodyToTheScriptsServerAndHandsOverTheDictionary) {
    // Filled on a server thread and compared on the test's thread, hence the mutex. The assignment
    // in the handler goes by position, so a new member must be added at the same place in both.
    struct Seen {
        std::string path, method, contentType, account, password;
        std::size_t fields = 0;
    } seen;
    std::mutex m;
    http.server().Post(
        "/quorvuserserver/htdocs/accountLogin.php", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m);
            seen = {req.path,
                    req.method,
                    req.get_header_value("Content-Type"),
                    req.get_param_value("account"),
                    req.get_param_value("pass_word"),
                    req.params.size()};
            res.set_content(plist("<dict><key>user_id</key><integer>1207</integer></dict>"), "text/xml");
        });
    RecordingScreen* screen = addScreen();
    // Both values contain characters with a meaning in a form body. Unescaped, the "&" would split
    // a value and the server would not see exactly two fields.
    const ServerRequest login = ServerApi::accountLogin("ann & co", "p=1&x%");
    send(screen, login.script, login.body);
    // Checked before a frame is stepped: the mask and the count must change in the send itself,
    // not when the transfer starts or ends.
    EXPECT_EQ(masksShown, 1);
    EXPECT_EQ(HTTPClient::instance()->requestsInFlight(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !screen->answers.empty(); }));

    ASSERT_EQ(screen->answers.size(), 1u);
    ASSERT_TRUE(screen->answers[0]);
    EXPECT_EQ(screen->answers[0]->textOf("user_id"), "1207");
    // Taken after the wait. Held any earlier, it would block the handler, and the answer being
    // waited for could not be sent.
    std::lock_guard lock(m);
    EXPECT_EQ(seen.path, "/quorvuserserver/htdocs/accountLogin.php");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.fields, 2u);
    EXPECT_EQ(seen.account, "ann & co");
    EXPECT_EQ(seen.password, "p=1&x%");
    EXPECT_EQ(masksRemoved, 1);
    EXPECT_EQ(HTTPClient::instance()->requestsInFlight(), 0u);
}

TEST_F(ChannelTest, FailuresGiveNoneAndRefusalsTheServersDictionary) {
    // Status codes are not examined: only the body decides.
    http.server().Post(
        "/quorvgameserver/htdocs/refused.php", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(plist("<dict><key>error_msg</key><string>体力不足 &amp; 100%</string></dict>"),
                            "text/xml");
        });
    http.server().Post("/quorvgameserver/htdocs/broken.php",
                       [&](const httplib::Request&, httplib::Response& res) {
                           res.status = 500;
                           res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
                       });
    http.server().Post(
        "/quorvgameserver/htdocs/refusedWith500.php", [&](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(plist("<dict><key>error_msg</key><string>busy</string></dict>"), "text/xml");
        });
    http.server().Post(
        "/quorvgameserver/htdocs/empty.php",
        [&](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/xml"); });
    // missing.php has no handler, so the server gives its own not-found reply, which holds no
    // dictionary. The two scripts with status 500 differ in their body alone, and so does their
    // outcome.
    const struct {
        const char* script;
        const char* errorMsg;  // nullptr: none expected
    } cases[] = {{"refused.php", "体力不足 & 100%"},
                 {"refusedWith500.php", "busy"},
                 {"broken.php", nullptr},
                 {"empty.php", nullptr},
                 {"missing.php", nullptr}};
    for (const auto& c : cases) {
        // A new screen for each script starts with an empty record, so one answer in it must
        // belong to this request.
        RecordingScreen* screen = addScreen();
        const int removedBefore = masksRemoved;
        send(screen, c.script, "user_id=1&cur_token=t");
        // Has to end the test on failure, because the checks below read the first answer.
        ASSERT_TRUE(waitUntil([&] { return !screen->answers.empty(); })) << c.script;
        ASSERT_EQ(screen->answers.size(), 1u) << c.script;
        if (c.errorMsg) {
            ASSERT_TRUE(screen->answers[0]) << c.script;
            EXPECT_EQ(screen->answers[0]->textOf("error_msg"), c.errorMsg) << c.script;
        } else {
            EXPECT_FALSE(screen->answers[0]) << c.script;
        }
        // Compared with the count before the send, so a mask removed twice for one request is
        // noticed as well.
        EXPECT_EQ(masksRemoved, removedBefore + 1) << c.script;
    }
}

TEST_F(ChannelTest, NoServerAndATooSlowServerGiveNoneAndTakeTheMaskAway) {
    http.server().Post(
        "/quorvgameserver/htdocs/slow.php", [&](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content(plist("<dict><key>late</key><string>1</string></dict>"), "text/xml");
        });
    // The time limit of 1 runs out well before the handler's 2500 ms have passed, and the wait of
    // 20 below leaves room for it on a slow machine.
    ServerSettings::instance().setRequestTimeout(1);
    RecordingScreen* slow = addScreen();
    send(slow, "slow.php", "user_id=1");
    ASSERT_TRUE(waitUntil([&] { return !slow->answers.empty(); }, 20));
    EXPECT_FALSE(slow->answers[0]);
    EXPECT_EQ(masksRemoved, 1);

    // A port on which nothing listens, so the connection itself fails. This is the other way to
    // get no answer, without a handler being involved.
    const int closed = LocalHttpServer::closedPort();
    ASSERT_GT(closed, 0);
    ServerSettings::instance().setGameUrl("http://127.0.0.1:" + std::to_string(closed) +
                                          "/quorvgameserver/htdocs/");
    RecordingScreen* nobody = addScreen();
    send(nobody, "login.php", "user_id=1&user_password=x");
    ASSERT_TRUE(waitUntil([&] { return !nobody->answers.empty(); }, 20));
    EXPECT_FALSE(nobody->answers[0]);
    EXPECT_EQ(masksRemoved, 2);
    EXPECT_EQ(HTTPClient::instance()->requestsInFlight(), 0u);
}

TEST_F(ChannelTest, EachAnswerGoesToTheReceiverOfItsOwnRequest) {
    // The first answer is held back until the second request has been sent.
    std::atomic<bool> release{false};
    // One handler serves both requests and names the army id as the key of its answer, so an
    // answer given to the wrong screen can be recognised. The loop holds back army 1 alone and
    // needs the server to run handlers in parallel.
    http.server().Post(
        "/quorvgameserver/htdocs/getArmyInfo.php", [&](const httplib::Request& req, httplib::Response& res) {
            while (req.get_param_value("army_id") == "1" && !release)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content(
                plist("<dict><key>" + req.get_param_value("army_id") + "</key><string>army</string></dict>"),
                "text/xml");
        });
    RecordingScreen* first = addScreen();
    RecordingScreen* second = addScreen();
    send(first, "getArmyInfo.php", "user_id=1&cur_token=t&army_id=1");
    send(second, "getArmyInfo.php", "user_id=1&cur_token=t&army_id=2");
    EXPECT_EQ(masksShown, 2);
    // Set after both sends, so the two requests are certain to overlap and to share one mask.
    release = true;
    ASSERT_TRUE(waitUntil([&] { return !first->answers.empty() && !second->answers.empty(); }));
    ASSERT_EQ(first->answers.size(), 1u);
    ASSERT_EQ(second->answers.size(), 1u);
    ASSERT_TRUE(first->answers[0] && second->answers[0]);
    EXPECT_TRUE(first->answers[0]->contains("1"));
    EXPECT_TRUE(second->answers[0]->contains("2"));
    // One mask for both: it goes when the last answer is in.
    EXPECT_EQ(masksRemoved, 1);

    // The registration stays for the next request until it is replaced.
    HTTPClient::instance()->sendData("getArmyInfo.php", "user_id=1&cur_token=t&army_id=3");
    ASSERT_TRUE(waitUntil([&] { return second->answers.size() == 2; }));
    EXPECT_TRUE(second->answers[1] && second->answers[1]->contains("3"));
    EXPECT_EQ(first->answers.size(), 1u);
}

TEST_F(ChannelTest, AScreenThatIsGoneHearsNothingButTheMaskStillGoes) {
    http.server().Post("/quorvgameserver/htdocs/friendList.php",
                       [&](const httplib::Request&, httplib::Response& res) {
                           res.set_content(plist("<dict><key>friendList</key><array/></dict>"), "text/xml");
                       });
    RecordingScreen* left = addScreen();
    left->retain();  // kept by the test so that its record can be read after it left the scene
    send(left, "friendList.php", "user_id=1&cur_token=t");
    // The screen leaves the scene after its request went out. The test's own reference keeps it
    // alive, so its silence comes from having left and not from being destroyed.
    left->removeFromParent();
    RecordingScreen* cancelled = addScreen();
    send(cancelled, "friendList.php", "user_id=1&cur_token=t");
    // This screen stays in the scene, so cancelling is the one reason for it to hear nothing.
    HTTPClient::instance()->cancelCallbacks(cancelled);
    ASSERT_TRUE(waitUntil([&] { return HTTPClient::instance()->requestsInFlight() == 0; }));
    // Two more frames give a late callback the chance to run before the records are expected to be
    // empty.
    engine::Director::instance().stepFrames(2);
    EXPECT_TRUE(left->answers.empty());
    EXPECT_TRUE(cancelled->answers.empty());
    EXPECT_EQ(masksRemoved, 1);
    left->release();

    // A screen destroyed while its request is in flight: the channel's hold keeps it alive until
    // the answer, which it does not hear.
    RecordingScreen* destroyed = addScreen();
    send(destroyed, "friendList.php", "user_id=1&cur_token=t");
    // Clears the standing registration, so that the request in flight is what still refers to the
    // screen.
    HTTPClient::instance()->setCallbackFunc(nullptr, nullptr);
    destroyed->removeFromParent();
    ASSERT_TRUE(waitUntil([&] { return HTTPClient::instance()->requestsInFlight() == 0; }));
    // The screen may be gone by now and must not be read; the mask count shows that the request
    // was completed.
    EXPECT_EQ(masksRemoved, 2);
}

}  // namespace
