/*
 * Checks the text of the requests the game sends and the server that a script goes to, without
 * sending anything. The request tests build ServerRequest values through ServerApi and compare
 * script and body, first as raw text and then decoded by cpp-httplib's query parser. Player id and
 * token come from the DataPool singleton, so the fixture puts known values there before a test and
 * the old ones back afterwards. The seed test feeds hand-made answers to battleSeedOf, and the
 * last test sets two server addresses in the ServerSettings singleton and asks HTTPClient for full
 * URLs.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "app/DataPool.h"
#include "net/HTTPClient.h"
#include "net/ServerApi.h"
#include "net/ServerSettings.h"

namespace {

// The pool is shared by the whole test program, so a value left in it would leak into later tests.
// GoogleTest makes a new fixture object for each test, so the saved pair belongs to one test
// alone.
class ServerApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataPool& pool = DataPool::instance();
        savedId = pool.userId;
        savedToken = pool.curToken;
        // These two values reappear as user_id=42 and cur_token=T0k in the expected bodies; change
        // them together.
        pool.userId = 42;
        pool.curToken = "T0k";
    }
    // Runs after a failed assertion too, and also undoes a token that a test body has set for
    // itself.
    void TearDown() override {
        DataPool::instance().userId = savedId;
        DataPool::instance().curToken = savedToken;
    }
    int32_t savedId = 0;
    std::string savedToken;
};

// Compares whole bodies, so a renamed, missing or reordered field fails. List values are joined
// with a bar, which is escaped: the army ids 1, 3, 4 must arrive as 1%7C3%7C4, and a list of one
// has no bar.
TEST_F(ServerApiTest, EveryScriptHasItsFieldsInOrder) {
    // The leading fields of requests made for the logged-in player. The rows for logins, order ids
    // and syncPayment spell out their bodies without it.
    const std::string p = "user_id=42&cur_token=T0k";
    const struct {
        ServerRequest request;
        const char* script;
        // A string rather than a char pointer, because most rows join it from p and would
        // otherwise point into a temporary.
        std::string body;
    } cases[] = {
        {ServerApi::accountLogin("dev123", ""), "accountLogin.php", "account=dev123&pass_word="},
        {ServerApi::accountLogin("ann", "pw"), "accountLogin.php", "account=ann&pass_word=pw"},
        {ServerApi::verifyLogin("u9", "ch", "tk", "pc"), "verifyLogin.php",
         "userId=u9&channel=ch&token=tk&productCode=pc"},
        {ServerApi::getOrderId(42), "getOrderId.php", "user_id=42"},
        {ServerApi::login(42, "secret"), "login.php", "user_id=42&user_password=secret"},
        {ServerApi::getItemFavorites(), "getItemFavorites.php", p},
        {ServerApi::createName("Bo"), "createName.php", p + "&nick_name=Bo"},
        {ServerApi::exchangeCode("GIFT1"), "exchangeCode.php", p + "&code=GIFT1"},
        {ServerApi::getArmyInfo({1, 3, 4}), "getArmyInfo.php", p + "&army_id=1%7C3%7C4"},
        {ServerApi::getArmyInfo({6}), "getArmyInfo.php", p + "&army_id=6"},
        {ServerApi::getOthersArmyInfo(77, 6), "getOthersArmyInfo.php", p + "&army_user_id=77&army_id=6"},
        {ServerApi::createArmyUnit(2, 5, 3, {101, 202, 303, -1, 505}, 120), "createArmyUnit.php",
         p + "&army_id=2&unit_id=5&own_count=3&part_info=101%7C202%7C303%7C-1%7C505&cost_point=120"},
        {ServerApi::deleteArmyUnit(2, 5), "deleteArmyUnit.php", p + "&army_id=2&unit_id=5"},
        {ServerApi::changeArmyUnitPlace(2, 5, -1, -1, 4, 17), "changeArmyUnitPlace.php",
         p + "&army_id=2&unit_id=5&start_squad=-1&start_pos=-1&end_squad=4&end_pos=17"},
        {ServerApi::changeSquadSpeed(1, 0, 3), "changeSquadSpeed.php", p + "&army_id=1&squad_id=0&speed=3"},
        {ServerApi::resetArmy(3), "resetArmy.php", p + "&army_id=3"},
        {ServerApi::getStageProcess(), "getStageProcess.php", p},
        {ServerApi::requestStageFight(1001, 4, 3), "requestStageFight.php",
         p + "&act_id=1001&process=4&army_id=3"},
        {ServerApi::updateStageProcess(1, 12, ServerApi::FIGHT_DRAW, 9001), "updateStageProcess.php",
         p + "&act_id=1&process=12&fight_result=3&record_id=9001"},
        {ServerApi::getPvpInfo(), "getPvpInfo.php", p},
        {ServerApi::matchingPvp(), "matchingPvp.php", p},
        {ServerApi::reportPvpResult(77, ServerApi::FIGHT_VICTORY, ServerApi::FIGHT_TYPE_FRIEND),
         "reportPvpResult.php", p + "&enemy_id=77&fight_result=1&fight_type=2"},
        {ServerApi::packageList(), "packageList.php", p},
        {ServerApi::buyCard(8), "buyCard.php", p + "&package_type=8"},
        {ServerApi::mailList(), "mailList.php", p + "&items_of_page=10&current_page=1"},
        {ServerApi::friendList(), "friendList.php", p},
        {ServerApi::friendRequestList(), "friendRequestList.php", p},
        {ServerApi::agreeFriendRequest(77, true), "agreeFriendRequest.php", p + "&friend_id=77&agree=1"},
        {ServerApi::agreeFriendRequest(77, false), "agreeFriendRequest.php", p + "&friend_id=77&agree=0"},
        {ServerApi::appendFriend("Al"), "appendFriend.php", p + "&nick_name=Al"},
        {ServerApi::deleteFriend(77), "deleteFriend.php", p + "&friend_id=77"},
        {ServerApi::syncPayment("ord-1_2"), "syncPayment.php", "order_id=ord-1_2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request.script, c.script);
        EXPECT_EQ(c.request.body, c.body) << c.script;
    }
}

// A value holding & or = must not break out of its field. Unescaped, the name "x&user_id=1" would
// give a second user_id and so four fields instead of three.
TEST_F(ServerApiTest, ServerValuesAndTypedTextsStayInTheirOwnFields) {
    // Must come before the table: the requests are built, token included, while the table is
    // initialised. It also puts the separators into the field shared by most rows.
    DataPool::instance().curToken = "a=b&c";
    const struct {
        ServerRequest request;
        const char* field;
        const char* value;
        // Fields in the decoded body: user_id, cur_token and one more make 3, while syncPayment
        // has its order id and nothing else.
        std::size_t fields;
    } cases[] = {
        {ServerApi::createName("x&user_id=1"), "nick_name", "x&user_id=1", 3},
        {ServerApi::appendFriend("名字 100%"), "nick_name", "名字 100%", 3},
        {ServerApi::exchangeCode("A=B"), "code", "A=B", 3},
        {ServerApi::getItemFavorites(), "cur_token", "a=b&c", 2},
        {ServerApi::syncPayment("o&r=d"), "order_id", "o&r=d", 1},
        {ServerApi::accountLogin("me", "p&ss=1"), "pass_word", "p&ss=1", 2},
    };
    for (const auto& c : cases) {
        httplib::Params fields;
        // The parser undoes the escaping, so the checks below compare the values as a server would
        // see them. Params is a multimap: a repeated name with another value raises the size.
        httplib::detail::parse_query_text(c.request.body, fields);
        EXPECT_EQ(fields.size(), c.fields) << c.request.body;
        // Stops the test before the next line would dereference the end iterator of a missing
        // field.
        ASSERT_EQ(fields.count(c.field), 1u) << c.request.body;
        EXPECT_EQ(fields.find(c.field)->second, c.value) << c.request.body;
    }
}

// The range runs from 1 to 2147483647, the largest signed 32-bit number; 0 and 2147483648 lie just
// outside it. The whole text must be digits: a sign, a leading blank or a trailing letter gives no
// seed, not a partly read one.
TEST(BattleSeed, OnlyANumberInTheSeedsRangeIsTaken) {
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"1", 1L},
        {"2147483647", 2147483647L},
        {"123456", 123456L},
        {"0", std::nullopt},
        {"2147483648", std::nullopt},
        {"-5", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {" 7", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        engine::PlistValue answer = engine::PlistValue::dict();
        answer.set("battle_seed", engine::PlistValue::text(text));
        EXPECT_EQ(ServerApi::battleSeedOf(answer), expected) << text;
    }
    // An answer without the key gives the same empty result as one with a bad number.
    EXPECT_EQ(ServerApi::battleSeedOf(engine::PlistValue::dict()), std::nullopt);
}

// The script name is matched exactly, case included: accountLogin.php goes to the account server,
// but accountlogin.php falls through to the game server like any name not on the account list.
TEST(ServerChoice, AccountScriptsGoToTheAccountServerAndAllOthersToTheGameServer) {
    ServerSettings& settings = ServerSettings::instance();
    settings.resetToDefaults();
    // One address ends in a slash and the other does not; the expected URLs have a single slash
    // before the script in both cases.
    ASSERT_TRUE(settings.setAccountUrl("https://acc.example.org/quorvuserserver/htdocs/"));
    ASSERT_TRUE(settings.setGameUrl("https://game.example.org/quorvgameserver/htdocs"));
    const struct {
        const char* script;
        const char* url;
    } cases[] = {
        {"accountLogin.php", "https://acc.example.org/quorvuserserver/htdocs/accountLogin.php"},
        {"verifyLogin.php", "https://acc.example.org/quorvuserserver/htdocs/verifyLogin.php"},
        {"getOrderId.php", "https://acc.example.org/quorvuserserver/htdocs/getOrderId.php"},
        {"silverShellPaymentCallBack.php",
         "https://acc.example.org/quorvuserserver/htdocs/silverShellPaymentCallBack.php"},
        {"IAP.php", "https://acc.example.org/quorvuserserver/htdocs/IAP.php"},
        {"login.php", "https://game.example.org/quorvgameserver/htdocs/login.php"},
        {"syncPayment.php", "https://game.example.org/quorvgameserver/htdocs/syncPayment.php"},
        {"getArmyInfo.php", "https://game.example.org/quorvgameserver/htdocs/getArmyInfo.php"},
        {"accountlogin.php", "https://game.example.org/quorvgameserver/htdocs/accountlogin.php"},
    };
    for (const auto& c : cases) EXPECT_EQ(HTTPClient::instance()->urlForScript(c.script), c.url);
    // The settings are a singleton, so the example addresses must not stay behind for later tests.
    settings.resetToDefaults();
}

}  // namespace
