/*
 * Follows reports of the channel from GameProxy through the director's main-thread queue to the
 * listener and on to the recorded hooks. A login sends verifyLogin.php, and the answer either
 * stores the login or shows a message; logouts and exits reach the game directly. The ChannelTest
 * cases therefore call frame() before they look for effects. The two GameProxy cases run without
 * the fixture and put a DesktopChannelSdk back themselves.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ChannelFixture.h"
#include "platform/GameProxy.h"

namespace {

// The fixed values matter to the tests: u100 and prod9 come back as userId and productCode in the
// verification request.
OVUser channelUser(const std::string& channelId, const std::string& token = "tok") {
    return OVUser("u100", "Aldric", token, channelId, "prod9", "cu55", "label");
}

TEST_F(ChannelTest, AChannelLoginReachesTheGameOnlyWhenTheMainThreadQueueRuns) {
    std::thread sdkThread([] { GameProxy::reportLoginSuccess(channelUser("c1"), ""); });
    // After the join the report has surely been made, so the empty lists below show that it is
    // waiting in the queue and not merely late.
    sdkThread.join();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(channel->roleData().empty());
    frame();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].script, "verifyLogin.php");
    EXPECT_EQ(requests[0].body, "userId=u100&channel=c1&token=tok&productCode=prod9");
}

TEST_F(ChannelTest, AChannelLoginSendsThreeRoleTextsThenEncodesEveryVerificationValue) {
    GameProxy::reportLoginSuccess(OVUser("id 1", "n", "a&b=c/d", "渠道", "p+q", "cu", "l"), "");
    frame();
    // The expected texts are compared as they stand, so the order of the JSON keys counts too.
    // Only _id differs between the three, and the list fixes their sequence: enterServer,
    // createRole, levelUp.
    const auto role = [](const char* id) {
        return std::string(R"({"partyName":"thornvale","balance":"0","vip":"1","_id":")") + id +
               R"(","roleLevel":"1","roleName":"1","zoneName":"1","roleId":"1","zoneId":"1"})";
    };
    EXPECT_EQ(channel->roleData(),
              (std::vector<std::string>{role("enterServer"), role("createRole"), role("levelUp")}));
    ASSERT_EQ(requests.size(), 1u);
    // A space becomes %20 and not '+', a real '+' becomes %2B, '/' becomes %2F, and Chinese text
    // is escaped byte by byte from its UTF-8 form, six bytes for the two characters here.
    EXPECT_EQ(requests[0].body,
              "userId=id%201&channel=%E6%B8%A0%E9%81%93&token=a%26b%3Dc%2Fd&productCode=p%2Bq");
}

TEST_F(ChannelTest, TheChannelIdChoosesBetweenFixedAndOpenAmountPayments) {
    struct Case {
        const char* channelId;
        bool quota;
    };
    // Only the first id switches fixed amounts off. The second is the same text without its
    // leading character and leaves them on, as do an empty id and an ordinary one.
    const Case cases[] = {{"非定额支付渠道", false}, {"定额支付渠道", true}, {"", true}, {"c1", true}};
    for (const auto& c : cases) {
        // Starts from the opposite value, so a login that left the flag alone would fail the row.
        sdk->setIsQuotaPayment(!c.quota);
        GameProxy::reportLoginSuccess(channelUser(c.channelId), "");
        frame();
        EXPECT_EQ(sdk->isQuotaPayment(), c.quota) << c.channelId;
    }
}

TEST_F(ChannelTest, VerificationStoresTheLoginOrShowsWhyNot) {
    struct Case {
        bool answered;
        std::map<std::string, std::string> keys;
        std::vector<std::string> verified;
        std::vector<std::string> messages;
        std::vector<std::string> analytics;
    };
    // The second row has both error_msg and user_id: the error wins and nothing is stored. The
    // third has no answer at all and shows the text looked up under ID_MSG_NET_ERR. Only the
    // stored login reaches the analytics log.
    const Case cases[] = {
        {true, {{"user_id", "42"}, {"pass_word", "s3cret"}}, {"42/s3cret"}, {}, {"login 42"}},
        {true, {{"error_msg", "账号被封"}, {"user_id", "42"}}, {}, {"账号被封"}, {}},
        {false, {}, {}, {"<ID_MSG_NET_ERR>"}, {}},
    };
    for (const auto& c : cases) {
        // The recorders grow over the whole test, so they are emptied for each row. The request
        // queue needs no clearing, since the row answers its own request.
        verified.clear();
        messages.clear();
        std::filesystem::remove(analyticsFile);
        GameProxy::reportLoginSuccess(channelUser("c1"), "");
        frame();
        if (c.answered) {
            reply("verifyLogin.php", c.keys);
        } else {
            reply("verifyLogin.php", nullptr);
        }
        EXPECT_EQ(verified, c.verified);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(analyticsLines(), c.analytics);
    }
}

TEST_F(ChannelTest, AFailedChannelLoginChangesNothing) {
    GameProxy::reportLoginFailed("-1", "cancelled");
    frame();
    EXPECT_TRUE(requests.empty());
    // The reason given by the channel is not shown to the player either.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(channel->roleData().empty());
}

TEST_F(ChannelTest, EveryLogoutTheChannelReportsEndsTheLoginAgain) {
    sdk->logout();
    EXPECT_EQ(channel->logoutRequests(), 1);
    // The channel is asked at once, but its report back waits in the queue, so the game is still
    // logged in until the next frame.
    EXPECT_EQ(logouts, 0);
    frame();
    EXPECT_EQ(logouts, 1);
    // A second logout while already on the start screen shows a fresh start screen again.
    GameProxy::reportLogout("");
    frame();
    EXPECT_EQ(logouts, 2);
    EXPECT_EQ(analyticsLines(), (std::vector<std::string>{"logout", "logout"}));
}

TEST_F(ChannelTest, ConfirmedExitReleasesTheChannelThenEndsTheGame) {
    sdk->exit();
    EXPECT_EQ(ends, 0);
    frame();
    EXPECT_TRUE(channel->isReleased());
    EXPECT_EQ(ends, 1);
}

TEST_F(ChannelTest, ReportsWithNoListenerDoNothing) {
    // A report already queued when the listener goes away, and one sent afterwards.
    GameProxy::reportLogout("");
    // The first report is already queued here and runs in frame() below, when the listener is
    // gone. It must find that out then, not when it was queued.
    sdk.reset();
    GameProxy::reportLogout("");
    GameProxy::reportLoginSuccess(channelUser("c1"), "");
    GameProxy::reportPaySuccess("ok");
    GameProxy::reportPayFail("no");
    GameProxy::reportGameExit();
    frame();
    EXPECT_EQ(logouts, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(requests.empty());
}

TEST_F(ChannelTest, TheDesktopLoginOpensTheLoginWindowOnTheNextFrame) {
    int windows = 0;
    // The callback refers to a local variable, so it must not run once this test body has
    // returned.
    channel->setShowLoginWindow([&windows] { ++windows; });
    sdk->login();
    EXPECT_EQ(windows, 0);
    frame();
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(requests.empty());
}

// A channel whose manifest may hold a label.
class LabelledChannel : public platform::ChannelSdk {
public:
    explicit LabelledChannel(std::optional<std::string> label) : label(std::move(label)) {}
    std::optional<std::string> getManifestMeta(const std::string& key) override {
        // Other keys get no value, so a lookup under a wrong name would end in the test label and
        // fail the store_7 check.
        return key == "CHANNEL_LABEL" ? label : std::nullopt;
    }
    std::optional<std::string> label;
};

TEST(GameProxy, TheChannelLabelComesFromTheManifestOrIsTheTestLabel) {
    platform::ChannelSdk::install(std::make_unique<LabelledChannel>("store_7"));
    EXPECT_EQ(GameProxy::GetChannelLabel(), "store_7");
    platform::ChannelSdk::install(std::make_unique<LabelledChannel>(std::nullopt));
    EXPECT_EQ(GameProxy::GetChannelLabel(), "zp_test");
    platform::ChannelSdk::install(std::make_unique<platform::DesktopChannelSdk>());
}

TEST(GameProxy, AnUnreachableChannelIgnoresEveryCall) {
    // The base class is installed as it is, so its own default behaviour is what answers the calls
    // below.
    platform::ChannelSdk::install(std::make_unique<platform::ChannelSdk>());
    engine::Director::instance().reset();
    {
        auto listener = engine::adopt(new CZPSDK_Alllistener());
        listener->login();
        listener->logout();
        listener->exit();
        // Two frames, so that anything queued during the first would have its turn as well before
        // the queue is checked.
        engine::Director::instance().stepFrames(2);
        EXPECT_TRUE(engine::Director::instance().getMainThreadQueue().empty());
        EXPECT_EQ(GameProxy::GetChannelLabel(), "zp_test");
    }
    platform::ChannelSdk::install(std::make_unique<platform::DesktopChannelSdk>());
}

// Everything after host and port is replaced by a fixed path, in its own capitals: the lower-case
// folder of the first base does not survive. A base without a path works, and one without a scheme
// stays without it.
TEST(CZPSDK_Alllistener, TheNotificationAddressKeepsOnlyTheAccountServersHost) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/quorvuserserver/htdocs/",
         "http://127.0.0.1:8080/QuorvUserServer/htdocs/paymentCallBack.php"},
        {"https://accounts.example.org",
         "https://accounts.example.org/QuorvUserServer/htdocs/paymentCallBack.php"},
        {"host:81/x/y", "host:81/QuorvUserServer/htdocs/paymentCallBack.php"},
    };
    for (const auto& [base, url] : cases) EXPECT_EQ(CZPSDK_Alllistener::notifyUrlFor(base), url) << base;
}

}  // namespace
