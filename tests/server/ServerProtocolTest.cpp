// Accounts, sessions and what every script does with requests it cannot take.
#include "ServerFixture.h"

namespace {

// The tests' starter collection as the server answers it: in the order of the pieces' ids.
const char* const kStarterCollectionAnswer =
    "14[C]12[M]1001[C]4[M]1002[C]8[M]2041[C]4[M]2042[C]4[M]2043[C]4[M]2046[C]6[M]2048[C]2[M]2051[C]8[M]3112["
    "C]"
    "4[M]3117[C]12[M]4151[C]2[M]4152[C]4[M]4165[C]3[M]5221";

}  // namespace

using AccountTest = ServerFixture;

// The same request serves as registration and as login: the first post of an unseen name creates
// the account, and a repeat with the same password answers the same id.
TEST_F(AccountTest, RegistrationThenLoginKeepsTheIdAndRefusesAnotherPasswordForTheName) {
    engine::PlistValue first = post(true, "accountLogin.php", "account=ana&pass_word=pw1");
    ASSERT_FALSE(first.contains("error_msg"));
    const std::string id = first.textOf("user_id");
    // atoi gives 0 for text that does not start with a number, so this rejects a non-numeric id as
    // well as zero.
    EXPECT_GT(std::atoi(id.c_str()), 0);

    EXPECT_EQ(post(true, "accountLogin.php", "account=ana&pass_word=pw1").textOf("user_id"), id);
    engine::PlistValue duplicate = post(true, "accountLogin.php", "account=ana&pass_word=other");
    EXPECT_TRUE(duplicate.contains("error_msg"));
    EXPECT_FALSE(duplicate.contains("user_id"));
    // The refused registration changed nothing: the first password still logs in.
    EXPECT_EQ(post(true, "accountLogin.php", "account=ana&pass_word=pw1").textOf("user_id"), id);
    // A device whose id reads like the account name is a different player.
    engine::PlistValue device = post(true, "accountLogin.php", "account=ana&pass_word=");
    // An empty pass_word makes the request a device login, which looks the name up apart from the
    // typed accounts, so "ana" here gets an id of its own.
    EXPECT_NE(device.textOf("user_id"), id);
}

TEST_F(AccountTest, GameLoginAnswersThePlayersValuesAndAStarterKit) {
    // The device login's answer carries a generated pass_word, which has to be handed on to
    // login.php as user_password. It is escaped because it travels in a form body.
    engine::PlistValue who = post(true, "accountLogin.php", "account=dev-42&pass_word=");
    const std::string id = who.textOf("user_id");
    engine::PlistValue values =
        game("login.php", "user_id=" + id + "&user_password=" + escaped(who.textOf("pass_word")));
    ASSERT_FALSE(values.contains("error_msg")) << values.textOf("error_msg");
    EXPECT_EQ(values.textOf("nick_name"), "");
    EXPECT_EQ(values.textOf("golds"), "2000");
    EXPECT_EQ(values.textOf("money"), "100");
    EXPECT_EQ(values.textOf("max_stamina"), "100");
    EXPECT_EQ(values.textOf("second_of_full_stamina"), "0");
    EXPECT_EQ(values.textOf("stamina_restore_time"), "300");
    EXPECT_EQ(values.textOf("loginDay"), "1");
    const std::string token = values.textOf("cur_token");
    EXPECT_EQ(token.size(), 64u);
    // npos means that no character other than a lower-case hex digit was found. An empty token
    // would pass this too, which is why the length is checked first.
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);

    engine::PlistValue items = game("getItemFavorites.php", "user_id=" + id + "&cur_token=" + token);
    EXPECT_EQ(items.textOf("itemFavorites"), kStarterCollectionAnswer);
}

TEST_F(AccountTest, GameLoginChecksTheAccountsPassword) {
    Session typed = login("bo", "right");
    EXPECT_TRUE(game("login.php", "user_id=" + std::to_string(typed.userId) + "&user_password=wrong")
                    .contains("error_msg"));
    // An empty password marks a device login on the account server, but for an account with a
    // typed password it must not open the game login.
    EXPECT_TRUE(game("login.php", "user_id=" + std::to_string(typed.userId) + "&user_password=")
                    .contains("error_msg"));
    // An id that no login in this test handed out must end in an ordinary refusal, just like a
    // wrong password.
    EXPECT_TRUE(game("login.php", "user_id=999&user_password=x").contains("error_msg"));
}

TEST_F(AccountTest, ADeviceAccountOpensOnlyWithTheOneTimePasswordOfItsDeviceLogin) {
    auto deviceLogin = [&](const std::string& device) {
        return post(true, "accountLogin.php", "account=" + device + "&pass_word=");
    };
    auto gameLogin = [&](const std::string& id, const std::string& password) {
        return game("login.php", "user_id=" + id + "&user_password=" + escaped(password));
    };
    engine::PlistValue victim = deviceLogin("dev-7");
    const std::string id = victim.textOf("user_id");
    const std::string proof = victim.textOf("pass_word");
    // The guess of 32 zeros below relies on this length: it must fail for its content, not for its
    // size.
    ASSERT_EQ(proof.size(), 32u);

    // Someone who knows (or counts up to) the user id gets nowhere: not with an empty password,
    // not with a guess, not with another device's password.
    const std::string otherProof = deviceLogin("dev-8").textOf("pass_word");
    // otherProof is a genuine, still unused password, but of dev-8. Its refusal shows that a
    // password is tied to the account it was issued for.
    for (const std::string& guess : {std::string(), std::string(32, '0'), otherProof})
        EXPECT_TRUE(gameLogin(id, guess).contains("error_msg")) << guess;
    // The range runs from three below the id to three above and includes the id itself, so for id
    // 2 it tries -1 to 5, covering zero and negative ids when the id is small.
    for (int neighbour = std::atoi(id.c_str()) - 3; neighbour <= std::atoi(id.c_str()) + 3; ++neighbour)
        EXPECT_FALSE(gameLogin(std::to_string(neighbour), "").contains("cur_token")) << neighbour;

    // The device's own game login works once; the password is then used up.
    EXPECT_TRUE(gameLogin(id, proof).contains("cur_token"));
    // The very request that just succeeded is sent again, so only the earlier use can be the
    // reason for the refusal.
    EXPECT_TRUE(gameLogin(id, proof).contains("error_msg"));

    // A new device login gives a new password, which lasts only a short while.
    const std::string late = deviceLogin("dev-7").textOf("pass_word");
    EXPECT_NE(late, proof);
    // Moving the fixture's clock ends the password's lifetime without waiting. This password was
    // never used, so the refusal that follows comes from its age alone.
    now_ += 121;
    EXPECT_TRUE(gameLogin(id, late).contains("error_msg"));
    // A password issued at the moved clock works, so what ran out was the old password and not the
    // account.
    EXPECT_TRUE(gameLogin(id, deviceLogin("dev-7").textOf("pass_word")).contains("cur_token"));
}

TEST_F(AccountTest, TokensAreCheckedOnEveryScriptThatCarriesOne) {
    Session s = login("cy");
    const std::string id = std::to_string(s.userId);
    struct Case {
        const char* what;
        std::string body;
    };
    // Each body spoils one thing about the session. The fourth pairs a valid token with the next
    // user id, so a server that only looked the token up, without comparing its owner, would fail
    // here.
    const Case refused[] = {
        {"no token", "user_id=" + id},
        {"empty token", "user_id=" + id + "&cur_token="},
        {"wrong token", "user_id=" + id + "&cur_token=" + std::string(64, 'a')},
        {"another player's id", "user_id=" + std::to_string(s.userId + 1) + "&cur_token=" + s.token},
        {"no user id", "cur_token=" + s.token},
    };
    for (const char* script : {"getItemFavorites.php", "getArmyInfo.php", "resetArmy.php", "buyCard.php"})
        for (const Case& c : refused) {
            // The army and package fields are added for all four scripts so that a missing
            // parameter cannot be the cause of a refusal.
            engine::PlistValue a = game(script, c.body + "&army_id=1&package_type=1");
            EXPECT_TRUE(a.contains("error_msg")) << script << ": " << c.what;
        }
    // The untouched session still works after the twenty refused requests, so failed attempts do
    // not end it.
    EXPECT_FALSE(game("getItemFavorites.php", s.auth()).contains("error_msg"));

    // A second login replaces the token; the first no longer works.
    Session again = login("cy");
    EXPECT_NE(again.token, s.token);
    EXPECT_TRUE(game("getItemFavorites.php", s.auth()).contains("error_msg"));
    EXPECT_FALSE(game("getItemFavorites.php", again.auth()).contains("error_msg"));

    // And a token ends with its lifetime.
    now_ += 12 * 3600 + 1;
    // The clock stands one second past twelve hours, 43201 seconds on. The same token was accepted
    // just before the move.
    EXPECT_TRUE(game("getItemFavorites.php", again.auth()).contains("error_msg"));
}

TEST_F(AccountTest, ScriptsAreServedOnlyByTheirOwnServer) {
    // The first argument of post picks the server: true is the account server, false the game
    // server. Each script is sent to the wrong one, and then a script neither of them is known
    // for.
    engine::PlistValue wrong = post(false, "accountLogin.php", "account=x&pass_word=y");
    EXPECT_TRUE(wrong.contains("error_msg"));
    EXPECT_TRUE(post(true, "login.php", "user_id=1&user_password=y").contains("error_msg"));
    EXPECT_TRUE(post(false, "nothing.php", "").contains("error_msg"));
}

using MalformedRequestTest = ServerFixture;

TEST_F(MalformedRequestTest, BadBodiesAreRefusedAndLeaveTheDataAlone) {
    Session s = login("dee");
    // Army and collection are read before the bad requests and compared as whole texts afterwards,
    // so a partly applied change would show up.
    const std::string before = game("getArmyInfo.php", s.auth() + "&army_id=1").textOf("1");
    const std::string items = game("getItemFavorites.php", s.auth()).textOf("itemFavorites");
    const std::string auth = s.auth();
    // Army 1 exists, so each body fails for its own flaw: broken percent escapes (%zz, and %1 cut
    // short), trailing characters (1x), a number above the 32-bit limit of 2147483647, an empty
    // key, or positions, speeds, units and part lists the game does not accept.
    const std::pair<const char*, std::string> cases[] = {
        {"resetArmy.php", auth + "&army_id=%zz"},
        {"resetArmy.php", auth + "&army_id=7"},
        {"resetArmy.php", auth + "&army_id=1x"},
        {"resetArmy.php", auth + "&army_id=99999999999"},
        {"resetArmy.php", auth + "&=1"},
        {"resetArmy.php", auth + "&army_id=%1"},
        {"changeSquadSpeed.php", auth + "&army_id=1&squad_id=5&speed=1"},
        {"changeSquadSpeed.php", auth + "&army_id=1&squad_id=0&speed=3"},
        {"changeArmyUnitPlace.php",
         auth + "&army_id=1&unit_id=1&start_squad=0&start_pos=12&end_squad=0&end_pos=18"},
        {"changeArmyUnitPlace.php",
         auth + "&army_id=1&unit_id=1&start_squad=0&start_pos=12&end_squad=-1&end_pos=3"},
        {"changeArmyUnitPlace.php",
         auth + "&army_id=1&unit_id=2&start_squad=0&start_pos=12&end_squad=-1&end_pos=-1"},
        {"createArmyUnit.php",
         auth + "&army_id=1&unit_id=9&own_count=1&part_info=1001|-1|2041&cost_point=30"},
        {"createArmyUnit.php",
         auth + "&army_id=1&unit_id=9&own_count=1&part_info=2041|-1|1001|-1|-1&cost_point=30"},
        {"getArmyInfo.php", auth + "&army_id=1|"},
        {"getArmyInfo.php", auth + "&army_id=0"},
        {"deleteArmyUnit.php", auth + "&army_id=1&unit_id=77"},
        {"updateStageProcess.php", auth + "&act_id=1&process=1&fight_result=1&record_id=1"},
        {"buyCard.php", auth + "&package_type=abc"},
    };
    for (const auto& [script, body] : cases) {
        std::string raw;
        engine::PlistValue a = post(false, script, body, &raw);
        // The raw answer is printed on failure, since a reply that cannot be parsed would
        // otherwise leave nothing to look at.
        EXPECT_TRUE(a.contains("error_msg")) << script << " " << body << "\n" << raw;
    }
    EXPECT_EQ(game("getArmyInfo.php", s.auth() + "&army_id=1").textOf("1"), before);
    EXPECT_EQ(game("getItemFavorites.php", s.auth()).textOf("itemFavorites"), items);
}

TEST_F(MalformedRequestTest, AnOversizedBodyGetsARefusalTheGameCanRead) {
    Session s = login("eve");
    std::string raw;
    engine::PlistValue a =
        post(false, "createName.php", s.auth() + "&nick_name=" + std::string(20000, 'x'), &raw);
    // The reply must still parse as a property list holding error_msg; a bare HTTP error would not
    // satisfy this. Only its first 200 characters are printed.
    EXPECT_TRUE(a.contains("error_msg")) << raw.substr(0, 200);
    // The name is still the empty one of a new player, so no shortened version of the long text
    // was stored.
    EXPECT_EQ(game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=secret")
                  .textOf("nick_name"),
              "");
}

TEST_F(MalformedRequestTest, TypedTextsAreStoredVerbatimAndComeBackAsWellFormedAnswers) {
    Session a = login("fay");
    Session b = login("gus");
    // The text mixes characters that are special to SQL, form bodies and XML: a quote, a
    // semicolon, an ampersand and angle brackets. Unescaped, the ampersand would end the field
    // early.
    const std::string nick = "Bob'); DROP TABLE players;-- & <x> \"q\"";
    ASSERT_TRUE(game("createName.php", a.auth() + "&nick_name=" + escaped(nick)).contains("success_msg"));
    EXPECT_EQ(game("login.php", "user_id=" + std::to_string(a.userId) + "&user_password=secret")
                  .textOf("nick_name"),
              nick);
    // Another player finds him by that very name.
    ASSERT_TRUE(game("appendFriend.php", b.auth() + "&nick_name=" + escaped(nick)).contains("success_msg"));
    // The login.php call above gave this player a new token and so ended the one in a; a fresh
    // session is needed to read the requests.
    Session again = login("fay");
    engine::PlistValue requests = game("friendRequestList.php", again.auth()).get("requestFriendList");
    // This has to stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.at(0).textOf("user_id"), std::to_string(b.userId));

    // A name is the player's own: a second player cannot take it, and control characters are refused.
    EXPECT_TRUE(game("createName.php", b.auth() + "&nick_name=" + escaped(nick)).contains("error_msg"));
    // %01 is a valid escape that decodes to a control byte, so the refusal comes from the check of
    // the name, not from decoding.
    EXPECT_TRUE(game("createName.php", b.auth() + "&nick_name=a%01b").contains("error_msg"));
}

TEST_F(MalformedRequestTest, DataIsKeptAcrossARestart) {
    Session s = login("hal");
    ASSERT_FALSE(
        game("changeSquadSpeed.php", s.auth() + "&army_id=1&squad_id=3&speed=2").contains("error_msg"));
    ASSERT_TRUE(game("createName.php", s.auth() + "&nick_name=Hal").contains("success_msg"));
    restart();
    // The session itself survives too.
    EXPECT_EQ(squadSpeed(game("getArmyInfo.php", s.auth() + "&army_id=1").textOf("1"), 3), 2);
    // This login has to come after the check of the old session, because it replaces that
    // session's token.
    Session again = login("hal");
    // An equal id shows that the account was found in the database; a lost account would have been
    // registered anew.
    EXPECT_EQ(again.userId, s.userId);
    EXPECT_EQ(game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=secret")
                  .textOf("nick_name"),
              "Hal");
}

TEST_F(MalformedRequestTest, ANewerDatabaseIsRefusedRatherThanMisread) {
    // The servers are shut down first so that the version is changed while they do not hold the
    // database.
    servers_.reset();
    {
        // The inner scope destroys this connection before new servers start on the same file.
        server::Database db;
        std::string error;
        ASSERT_TRUE(db.open(databasePath(), &error)) << error;
        ASSERT_TRUE(db.setSchemaVersion(99));
    }
    servers_ = std::make_unique<server::LocalServers>(config());
    std::string error;
    EXPECT_FALSE(servers_->start(&error));
    // Start can fail for other reasons as well, so the message must name this one.
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}
