/*
 * Checks how ServerSettings::load layers its sources: built-in defaults, then config/Servers.json
 * in the data root, then the KV_ environment variables, with later ones winning value by value. A
 * refused value leaves the earlier one standing and adds a text to the caller's problem list. Both
 * the settings singleton and the environment outlive a test, so the fixture clears them. A
 * separate table fixes which addresses isAcceptableUrl lets through.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../app/TempDataRoot.h"
#include "net/ServerSettings.h"

namespace {

class ServerSettingsTest : public ::testing::Test {
protected:
    // Variables exported in the shell that starts the tests would override the file, so they are
    // removed before the test as well as after it.
    void SetUp() override { clearEnvironment(); }
    void TearDown() override {
        clearEnvironment();
        ServerSettings::instance().resetToDefaults();
    }
    static void clearEnvironment() {
        for (const char* name : {"KV_ACCOUNT_URL", "KV_GAME_URL", "KV_PAY_NOTIFY_URL", "KV_CONNECT_TIMEOUT",
                                 "KV_REQUEST_TIMEOUT"})
            ::unsetenv(name);
    }
};

TEST_F(ServerSettingsTest, DefaultsThenFileThenEnvironment) {
    TempDataRoot root;
    ServerSettings& s = ServerSettings::instance();
    // Nothing has been written below the root yet, so this load finds no file and the defaults
    // stand. The problem list is optional.
    s.load();
    EXPECT_EQ(s.accountUrl(), ServerSettings::DEFAULT_ACCOUNT_URL);
    EXPECT_EQ(s.gameUrl(), ServerSettings::DEFAULT_GAME_URL);
    EXPECT_EQ(s.connectTimeout(), 10);
    EXPECT_EQ(s.requestTimeout(), 30);

    // The "comment" key has no setting behind it; the empty problem list below shows that unknown
    // keys pass without a complaint.
    root.write("config/Servers.json",
               R"({"accountUrl": "https://acc.example.org/u/", "gameUrl": "https://game.example.org/g/",
                   "payNotifyUrl": "https://acc.example.org/pay.php", "connectTimeoutSeconds": 4,
                   "requestTimeoutSeconds": 12, "comment": "ignored"})");
    std::vector<std::string> problems;
    s.load(&problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.accountUrl(), "https://acc.example.org/u/");
    EXPECT_EQ(s.gameUrl(), "https://game.example.org/g/");
    EXPECT_EQ(s.payNotifyUrl(), "https://acc.example.org/pay.php");
    EXPECT_EQ(s.connectTimeout(), 4);
    EXPECT_EQ(s.requestTimeout(), 12);

    ::setenv("KV_GAME_URL", "http://127.0.0.1:9000/g/", 1);
    ::setenv("KV_REQUEST_TIMEOUT", "45", 1);
    // Only two variables are set, so the game address and request timeout change, while the
    // account address and connect timeout still come from the file.
    s.load(&problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.accountUrl(), "https://acc.example.org/u/");
    EXPECT_EQ(s.gameUrl(), "http://127.0.0.1:9000/g/");
    EXPECT_EQ(s.requestTimeout(), 45);
    EXPECT_EQ(s.connectTimeout(), 4);
}

TEST_F(ServerSettingsTest, RefusedValuesKeepTheOnesBeforeAndAreNamed) {
    TempDataRoot root;
    // Four values refused for different reasons: plain http to another host, a number where text
    // belongs, a timeout of zero and a fraction of a second. The environment adds two more: an ftp
    // address and a timeout that is not a number.
    root.write("config/Servers.json",
               R"({"accountUrl": "http://acc.example.org/u/", "gameUrl": 5, "connectTimeoutSeconds": 0,
                   "requestTimeoutSeconds": 2.5})");
    ::setenv("KV_PAY_NOTIFY_URL", "ftp://127.0.0.1/pay", 1);
    ::setenv("KV_CONNECT_TIMEOUT", "ten", 1);
    std::vector<std::string> problems;
    ServerSettings& s = ServerSettings::instance();
    s.load(&problems);
    EXPECT_EQ(s.accountUrl(), ServerSettings::DEFAULT_ACCOUNT_URL);
    EXPECT_EQ(s.gameUrl(), ServerSettings::DEFAULT_GAME_URL);
    EXPECT_EQ(s.payNotifyUrl(), ServerSettings::DEFAULT_PAY_NOTIFY_URL);
    EXPECT_EQ(s.connectTimeout(), 10);
    EXPECT_EQ(s.requestTimeout(), 30);
    // Four problems from the file and two from the environment. The ASSERT guards the indexing
    // below, which also relies on their order: file entries come first, so index 0 is accountUrl
    // and index 5 the last variable.
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_NE(problems[0].find("config/Servers.json: accountUrl"), std::string::npos) << problems[0];
    EXPECT_NE(problems[5].find("KV_CONNECT_TIMEOUT"), std::string::npos) << problems[5];

    root.write("config/Servers.json", "{ not json");
    // Emptied so that the next count covers the second load alone.
    problems.clear();
    s.load(&problems);
    ASSERT_EQ(problems.size(), 3u);  // the file, and the two environment values still set
    EXPECT_NE(problems[0].find("not a JSON object"), std::string::npos);
}

TEST(ServerAddresses, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://game.example.org/quorvgameserver/htdocs/", true},
        {"HTTPS://Game.Example.org:8443/x", true},
        {"http://127.0.0.1:8602/quorvgameserver/htdocs/", true},
        {"http://localhost/x", true},
        {"http://[::1]:80/x", true},
        {"http://game.example.org/x", false},
        {"http://127.0.0.1.example.org/x", false},
        {"http://localhost.evil.org/", false},
        {"http://user:pw@127.0.0.1/x", false},
        {"https://a b/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1:8602/x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerSettings::isAcceptableUrl(c.url), c.ok) << c.url;
}

}  // namespace
