// What the servers do against clients that try to take them down or in: idle and slow
// connections, endless bodies, forged channel logins, guessed passwords, borrowed names, and
// what they do when their port or their storage fails them.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "RawPeer.h"
#include "ServerFixture.h"
#include "server/Database.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kGame = server::LocalServers::kGamePath;
const std::string kAccount = server::LocalServers::kAccountPath;

}  // namespace

// Settings a test may change, then restart the servers with.
class HardenedServerTest : public ServerFixture {
protected:
    void adjust(server::ServerConfig& c) override {
        c.requestSeconds = 2;
        c.keepAliveSeconds = 3;
        c.maxConnectionsPerAddress = 4;
        if (change) change(c);
    }
    void restartWith(std::function<void(server::ServerConfig&)> f) {
        change = std::move(f);
        restart();
    }
    std::function<void(server::ServerConfig&)> change;
};

TEST_F(HardenedServerTest, IdleAndSlowClientsLeaveThePlayersServed) {
    std::vector<std::unique_ptr<RawPeer>> idle, slow;
    // Each from an address of its own, so that the limit per address does not turn them away.
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawPeer>("127.0.1." + std::to_string(i + 1), servers_->gamePort()));
        ASSERT_TRUE(idle.back()->connected());
    }
    for (int i = 0; i < 80; ++i) {
        slow.push_back(std::make_unique<RawPeer>("127.0.2." + std::to_string(i + 1), servers_->gamePort()));
        ASSERT_TRUE(slow.back()->connected());
    }
    // Half of them drip their headers, the other half send the headers at once and drip the body.
    const std::string request =
        formPost(kGame + "getItemFavorites.php", "user_id=1&cur_token=" + std::string(64, 'a'));
    const std::size_t bodyAt = request.find("\r\n\r\n") + 4;
    for (std::size_t i = 1; i < slow.size(); i += 2) slow[i]->send(request.substr(0, bodyAt));
    std::atomic<bool> dripping{true};
    std::thread drip([&] {
        for (std::size_t at = 0; dripping && at < request.size(); ++at) {
            for (std::size_t i = 0; i < slow.size(); ++i) {
                std::size_t pos = (i % 2 ? bodyAt : 0) + at;
                if (pos < request.size()) slow[i]->send(request.substr(pos, 1));
            }
            std::this_thread::sleep_for(100ms);
        }
    });

    // Meanwhile a player logs in and plays; every answer comes (the client gives up after 5 s).
    Session s = login("player");
    ASSERT_EQ(s.token.size(), 64u);
    httplib::Client client("127.0.0.1", servers_->gamePort());
    client.set_keep_alive(true);
    client.set_read_timeout(5, 0);
    for (int i = 0; i < 20; ++i) {
        auto res = client.Post((kGame + "getArmyInfo.php").c_str(), s.auth() + "&army_id=1",
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << "request " << i << ": " << httplib::to_string(res.error());
        EXPECT_TRUE(engine::PlistReader::parse(res->body).contains("1"));
    }
    // The dripping clients are cut off once their request's time is up, unanswered.
    for (int i = 0; i < 80; i += 15) EXPECT_TRUE(slow[i]->closedWithin(10s)) << i;
    dripping = false;
    drip.join();
    // And the silent ones after the keep-alive time.
    for (int i = 0; i < 100; i += 25) EXPECT_TRUE(idle[i]->closedWithin(10s)) << i;
}

TEST_F(HardenedServerTest, OneAddressHoldsOnlyAFewConnections) {
    // Times long enough that none of the four leaves by itself, however slowly the machine runs.
    restartWith([](server::ServerConfig& c) {
        c.requestSeconds = 60;
        c.keepAliveSeconds = 60;
    });
    std::vector<std::unique_ptr<RawPeer>> mine;
    for (int i = 0; i < 4; ++i) {
        mine.push_back(std::make_unique<RawPeer>("127.0.3.1", servers_->gamePort()));
        // Each is answered, so the server holds all four (kept alive) before the fifth knocks.
        ASSERT_TRUE(mine[i]->send(formPost(kGame + "nothing.php", "")));
        ASSERT_NE(mine[i]->answer().find("No such script"), std::string::npos) << i;
    }
    RawPeer fifth("127.0.3.1", servers_->gamePort());
    std::string refused = fifth.answer();
    EXPECT_NE(refused.find("503"), std::string::npos) << refused;
    EXPECT_NE(refused.find("error_msg"), std::string::npos) << refused;

    RawPeer other("127.0.3.2", servers_->gamePort());
    ASSERT_TRUE(other.send(formPost(kGame + "nothing.php", "")));
    EXPECT_NE(other.answer().find("No such script"), std::string::npos);

    mine.pop_back();  // one of the four leaves; a new one from the address is taken again
    std::this_thread::sleep_for(200ms);
    RawPeer again("127.0.3.1", servers_->gamePort());
    ASSERT_TRUE(again.send(formPost(kGame + "nothing.php", "")));
    EXPECT_NE(again.answer().find("No such script"), std::string::npos);
}

TEST_F(HardenedServerTest, StoppingEndsEveryConnectionWhateverItsClientDoes) {
    // Long request and keep-alive times: only the stop itself can end these connections soon.
    restartWith([](server::ServerConfig& c) {
        c.requestSeconds = 120;
        c.keepAliveSeconds = 120;
    });
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < 30; ++i) {
        peers.push_back(std::make_unique<RawPeer>("127.0.5." + std::to_string(i + 1),
                                                  i % 2 ? servers_->gamePort() : servers_->accountPort()));
        switch (i % 3) {
            case 0:
                break;  // says nothing
            case 1:
                peers.back()->send("POST " + kGame + "login.php HTTP/1.1\r\nHo");
                break;  // half a header
            case 2:
                peers.back()->send("POST " + kGame +
                                   "login.php HTTP/1.1\r\nContent-Length: 9000\r\n\r\nuser_id=");
                break;  // half a body
        }
    }
    std::this_thread::sleep_for(300ms);
    Clock::time_point begin = Clock::now();
    servers_->stop();
    EXPECT_LT(Clock::now() - begin, 10s);
    for (auto& p : peers) EXPECT_TRUE(p->closedWithin(2s));
}

TEST_F(HardenedServerTest, BodiesAreLimitedByTheSettingWithALengthOrChunked) {
    Session s = login("ann");
    auto chunked = [&](const std::string& body) {
        std::string r =
            "POST " + kGame +
            "createName.php HTTP/1.1\r\nHost: x\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
        for (std::size_t at = 0; at < body.size(); at += 1000) {
            std::string piece = body.substr(at, 1000);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            r += size + piece + "\r\n";
        }
        return r + "0\r\n\r\n";
    };
    // Above the HTTP library's own 8 KB for forms, below the 16 KB of the settings: taken.
    const std::string body12k = s.auth() + "&nick_name=Ann&pad=" + std::string(12 * 1024, 'p');
    const std::string body17k = s.auth() + "&nick_name=Ann&pad=" + std::string(17 * 1024, 'p');
    for (bool useChunks : {false, true}) {
        RawPeer peer("127.0.6.1", servers_->gamePort());
        ASSERT_TRUE(peer.send(useChunks ? chunked(body12k) : formPost(kGame + "createName.php", body12k)));
        EXPECT_NE(peer.answer().find("success_msg"), std::string::npos) << useChunks;

        RawPeer big("127.0.6.2", servers_->gamePort());
        big.send(useChunks ? chunked(body17k) : formPost(kGame + "createName.php", body17k));
        std::string refused = big.answer();
        EXPECT_NE(refused.find("too large"), std::string::npos) << useChunks << refused;
        EXPECT_TRUE(big.closedWithin(5s));
    }

    // A length past the limit is refused before any of its body is sent.
    RawPeer huge("127.0.6.3", servers_->gamePort());
    huge.send("POST " + kGame + "login.php HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\n");
    EXPECT_NE(huge.answer(5s).find("too large"), std::string::npos);

    // A chunked body that never ends: refused at the limit, and the rest is not read.
    RawPeer endless("127.0.6.4", servers_->gamePort());
    std::atomic<long long> sent{0};
    std::thread flood([&] {
        std::string head = "POST " + kGame + "login.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
        if (!endless.send(head)) return;
        const std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
        while (sent < (1LL << 30) && endless.send(chunk)) sent += 0x4000;
    });
    std::string answer = endless.answer(10s);
    flood.join();
    EXPECT_NE(answer.find("too large"), std::string::npos);
    EXPECT_LT(sent.load(), 1LL << 30);

    // Bodies told two ways, other methods and bodies without a length are refused as well.
    const std::string odd[] = {
        "POST " + kGame +
            "login.php HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        "POST " + kGame + "login.php HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
        "POST " + kGame + "login.php HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
        "POST " + kGame + "login.php HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
        "POST " + kGame + "login.php HTTP/1.1\r\n\r\n",
        "GET " + kGame + "login.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    for (const std::string& request : odd) {
        RawPeer peer("127.0.6.5", servers_->gamePort());
        peer.send(request);
        std::string refused = peer.answer(5s);
        EXPECT_NE(refused.find("error_msg"), std::string::npos) << request;
        EXPECT_TRUE(peer.closedWithin(5s)) << request;
    }
}

TEST_F(HardenedServerTest, ChannelLoginsNeedTheChannelsWord) {
    const std::string body = "userId=u1&channel=ch&token=forged&productCode=p";
    engine::PlistValue refused = post(true, "verifyLogin.php", body);
    EXPECT_TRUE(refused.contains("error_msg"));
    EXPECT_FALSE(refused.contains("user_id"));

    restartWith([](server::ServerConfig& c) {
        c.channelVerifier = [](const std::string& user, const std::string& channel, const std::string& token,
                               const std::string&) {
            return user == "u1" && channel == "ch" && token == "real";
        };
    });
    EXPECT_TRUE(post(true, "verifyLogin.php", body).contains("error_msg"));
    engine::PlistValue who = post(true, "verifyLogin.php", "userId=u1&channel=ch&token=real&productCode=p");
    ASSERT_FALSE(who.contains("error_msg")) << who.textOf("error_msg");
    EXPECT_TRUE(
        game("login.php", "user_id=" + who.textOf("user_id") + "&user_password=" + who.textOf("pass_word"))
            .contains("cur_token"));
}

TEST_F(HardenedServerTest, FailedLoginsAreLimitedPerAccountAndPerAddress) {
    restartWith([](server::ServerConfig& c) {
        c.maxFailedLoginsPerAccount = 3;
        c.maxFailedLoginsPerAddress = 6;
    });
    const std::string id = std::to_string(login("ana", "right").userId);
    login("bea", "right");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(post(true, "accountLogin.php", "account=ana&pass_word=guess" + std::to_string(i))
                         .textOf("error_msg")
                         .empty());
    // Now even the right password waits, in both logins; another account is not touched.
    for (const auto& [account, script, body] :
         {std::tuple{true, "accountLogin.php", std::string("account=ana&pass_word=right")},
          std::tuple{false, "login.php", "user_id=" + id + "&user_password=right"}}) {
        engine::PlistValue a = post(account, script, body);
        EXPECT_NE(a.textOf("error_msg").find("Too many failed logins"), std::string::npos) << script;
        EXPECT_FALSE(a.contains("user_id") || a.contains("cur_token")) << script;
    }
    EXPECT_TRUE(post(true, "accountLogin.php", "account=bea&pass_word=right").contains("user_id"));

    // Guesses spread over accounts (and unknown user ids) fill the address's count.
    post(true, "accountLogin.php", "account=bea&pass_word=guess");
    for (int i = 0; i < 2; ++i) game("login.php", "user_id=9999&user_password=x");
    engine::PlistValue blocked = post(true, "accountLogin.php", "account=bea&pass_word=right");
    EXPECT_NE(blocked.textOf("error_msg").find("Too many failed logins"), std::string::npos);
    // A player at another address still logs in.
    RawPeer elsewhere("127.0.7.1", servers_->accountPort());
    elsewhere.send(formPost(kAccount + "accountLogin.php", "account=bea&pass_word=right"));
    EXPECT_NE(elsewhere.answer().find("user_id"), std::string::npos);

    now_ += 15 * 60 + 1;  // the window has passed
    EXPECT_TRUE(post(true, "accountLogin.php", "account=ana&pass_word=right").contains("user_id"));
}

TEST_F(HardenedServerTest, GuessesSentAllAtOnceAreCheckedNoMoreThanTheLimitAllows) {
    restartWith([](server::ServerConfig& c) { c.maxFailedLoginsPerAccount = 3; });
    login("gil", "right");
    std::atomic<int> checked{0}, limited{0};
    std::vector<std::thread> guesses;
    for (int i = 0; i < 24; ++i)
        guesses.emplace_back([&, i] {
            // Each from its own address: only the account's limit stands in the way.
            RawPeer peer("127.0.9." + std::to_string(i + 1), servers_->accountPort());
            peer.send(
                formPost(kAccount + "accountLogin.php", "account=gil&pass_word=guess" + std::to_string(i)));
            std::string answer = peer.answer();
            if (answer.find("Too many failed logins") != std::string::npos)
                ++limited;
            else if (answer.find("error_msg") != std::string::npos)
                ++checked;
        });
    for (std::thread& t : guesses) t.join();
    EXPECT_LE(checked.load(), 3);
    EXPECT_EQ(checked + limited, 24);
}

TEST_F(HardenedServerTest, NamesThatPassForTheGamesOwnAreRefused) {
    Session s = login("cid");
    struct Case {
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {"Quartermaster", false},  {"quarter master", false},
        {"QU4RTERM4STER", false},  {"The Quartermaster", false},
        {"Qu@rter-Master", false}, {"Admin", false},
        {"SYSTEM", false},         {"Quartz", true},
        {"Master Cid", true},      {"Adminus", true},
    };
    for (const Case& c : cases) {
        engine::PlistValue a = game("createName.php", s.auth() + "&nick_name=" + escaped(c.name));
        EXPECT_EQ(a.contains("success_msg"), c.taken) << c.name << ": " << a.textOf("error_msg");
    }
}

TEST_F(HardenedServerTest, ABusyPortIsAnErrorAtStart) {
    for (bool accountSide : {true, false}) {
        server::ServerConfig c = config();
        c.databasePath = dir_ + "/second.db";
        c.accountPort = accountSide ? servers_->accountPort() : 0;
        c.gamePort = accountSide ? 0 : servers_->gamePort();
        server::LocalServers second(c);
        std::string error;
        EXPECT_FALSE(second.start(&error));
        EXPECT_NE(error.find("in use"), std::string::npos) << error;
    }
    // The first pair still has its ports to itself and answers.
    EXPECT_TRUE(post(true, "accountLogin.php", "account=dee&pass_word=pw").contains("user_id"));
}

TEST_F(HardenedServerTest, StorageFaultsAreToldAsSuch) {
    Session s = login("eli");
    {
        auto lock = servers_->context().db.lock();
        server::Database& db = servers_->context().db;
        ASSERT_TRUE(
            db.exec(db.onPostgres() ? "SET default_transaction_read_only = on" : "PRAGMA query_only=1"));
    }
    const std::string storage = "could not save";
    EXPECT_NE(
        post(true, "accountLogin.php", "account=newcomer&pass_word=pw").textOf("error_msg").find(storage),
        std::string::npos);
    EXPECT_NE(game("createName.php", s.auth() + "&nick_name=Eli").textOf("error_msg").find(storage),
              std::string::npos);
    EXPECT_NE(post(true, "accountLogin.php", "account=dev-9&pass_word=").textOf("error_msg").find(storage),
              std::string::npos);
    // A session that cannot be read is not called ended.
    {
        auto lock = servers_->context().db.lock();
        server::Database& db = servers_->context().db;
        ASSERT_TRUE(
            db.exec(db.onPostgres() ? "SET default_transaction_read_only = off" : "PRAGMA query_only=0"));
        ASSERT_TRUE(db.exec("ALTER TABLE sessions RENAME TO sessions_away"));
    }
    EXPECT_NE(game("getItemFavorites.php", s.auth()).textOf("error_msg").find(storage), std::string::npos);
}

// An army or a collection read half-way (the database restarting, a table gone) must not come out
// as one made of what could be read: the game would show it, and a battle would be fought with it.
TEST_F(HardenedServerTest, WhatCannotBeReadIsAStorageFaultNotAnEmptyArmyOrCollection) {
    Session s = login("fay");
    login("gus");  // an opponent for the arena
    const std::string storage = "could not save";
    server::Database& db = servers_->context().db;
    struct Case {
        const char* table;
        std::vector<std::pair<const char*, const char*>> scripts;  // script, body after the session
    };
    const std::vector<std::pair<const char*, const char*>> armyScripts = {
        {"getArmyInfo.php", "&army_id=1|6"},
        {"matchingPvp.php", ""},
        {"requestStageFight.php", "&act_id=1&process=1"}};
    const Case cases[] = {{"units", armyScripts},
                          {"placements", armyScripts},
                          {"squads", armyScripts},
                          {"collection", {{"getItemFavorites.php", ""}}}};
    for (const Case& c : cases) {
        const std::string table = c.table;
        {
            auto lock = db.lock();
            ASSERT_TRUE(db.exec(("ALTER TABLE " + table + " RENAME TO " + table + "_away").c_str()));
        }
        for (const auto& [script, body] : c.scripts) {
            engine::PlistValue a = game(script, s.auth() + body);
            EXPECT_NE(a.textOf("error_msg").find(storage), std::string::npos) << table << " " << script;
            EXPECT_FALSE(a.contains("1") || a.contains("armyInfo") || a.contains("record_id") ||
                         a.contains("itemFavorites"))
                << table << " " << script;
        }
        {
            auto lock = db.lock();
            ASSERT_TRUE(db.exec(("ALTER TABLE " + table + "_away RENAME TO " + table).c_str()));
        }
        EXPECT_NE(game("getArmyInfo.php", s.auth() + "&army_id=1").textOf("1").find("[A]"), std::string::npos)
            << table;
        EXPECT_NE(game("getItemFavorites.php", s.auth()).textOf("itemFavorites").find("[C]"),
                  std::string::npos)
            << table;
    }
}

TEST_F(HardenedServerTest, ServersOnOneDatabaseShareTokensGrantsAndLimits) {
    restartWith([](server::ServerConfig& c) { c.maxFailedLoginsPerAccount = 3; });
    std::vector<std::unique_ptr<server::LocalServers>> others;
    for (int i = 0; i < 2; ++i) {
        others.push_back(std::make_unique<server::LocalServers>(config()));
        std::string error;
        ASSERT_TRUE(others.back()->start(&error)) << error;
    }
    auto on = [&](int server, bool account, const std::string& script, const std::string& body) {
        server::LocalServers& s = server == 0 ? *servers_ : *others[static_cast<std::size_t>(server - 1)];
        RawPeer peer("127.0.10.1", account ? s.accountPort() : s.gamePort());
        peer.send(formPost((account ? kAccount : kGame) + script, body));
        std::string answer = peer.answer();
        return engine::PlistReader::parse(
            answer.substr(std::min(answer.size(), answer.find("\r\n\r\n") + 4)));
    };
    // The device login on one, the game login on the next, the token on the third.
    engine::PlistValue device = on(0, true, "accountLogin.php", "account=dev-31&pass_word=");
    const std::string id = device.textOf("user_id");
    const std::string gameLogin = "user_id=" + id + "&user_password=" + device.textOf("pass_word");
    engine::PlistValue values = on(1, false, "login.php", gameLogin);
    ASSERT_TRUE(values.contains("cur_token")) << values.textOf("error_msg");
    const std::string auth = "user_id=" + id + "&cur_token=" + values.textOf("cur_token");
    EXPECT_TRUE(on(2, false, "getItemFavorites.php", auth).contains("itemFavorites"));
    EXPECT_TRUE(on(2, false, "login.php", gameLogin).contains("error_msg"));  // the grant was used up there
    ASSERT_TRUE(on(0, false, "changeSquadSpeed.php", auth + "&army_id=1&squad_id=2&speed=2").isDict());
    EXPECT_EQ(squadSpeed(on(1, false, "getArmyInfo.php", auth + "&army_id=1").textOf("1"), 2), 2);

    // Failed logins spread over the three count together.
    login("hal", "right");
    for (int i = 0; i < 3; ++i) on(i, true, "accountLogin.php", "account=hal&pass_word=guess");
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(on(i, true, "accountLogin.php", "account=hal&pass_word=right")
                      .textOf("error_msg")
                      .find("Too many"),
                  std::string::npos)
            << i;
}

TEST(DatabaseStartTest, TwoServersOpeningANewFileTogetherBothGetTheSchema) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv_schema_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    for (int round = 0; round < 10; ++round) {
        TestDatabase postgres;  // a new PostgreSQL database when the suite runs on one
        const std::string path = postgres.address().empty() ? pattern + "/new" + std::to_string(round) + ".db"
                                                            : postgres.address();
        std::atomic<int> ready{0};
        bool opened[2] = {false, false};
        std::string errors[2];
        auto open = [&](int i) {
            server::Database db;
            ++ready;
            while (ready < 2) std::this_thread::yield();
            opened[i] = db.open(path, &errors[i]);
            if (opened[i]) {
                server::Statement q = db.prepare("SELECT COUNT(*) FROM device_grants");
                opened[i] = q.step();
            }
        };
        std::thread a(open, 0), b(open, 1);
        a.join();
        b.join();
        EXPECT_TRUE(opened[0]) << round << ": " << errors[0];
        EXPECT_TRUE(opened[1]) << round << ": " << errors[1];
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
