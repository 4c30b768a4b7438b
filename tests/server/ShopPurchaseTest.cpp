// Buying in the shop: the price and the pieces move together or not at all, however many purchases
// run at once; packs are drawn from a random source a setting can fix.
#include <atomic>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "ServerFixture.h"

namespace {

std::map<int, int> items(const std::string& collection) {
    std::map<int, int> out;
    std::vector<std::string> f = fieldsOf(collection, "[C]");
    for (std::size_t i = 1; i < f.size(); ++i) {
        std::vector<std::string> m = fieldsOf(f[i], "[M]");
        out[std::atoi(m[1].c_str())] = std::atoi(m[0].c_str());
    }
    return out;
}

int total(const std::map<int, int>& m) {
    int n = 0;
    for (const auto& [id, count] : m) n += count;
    return n;
}

}  // namespace

class ShopPurchaseTest : public ServerFixture {
protected:
    void adjust(server::ServerConfig& c) override {
        const std::string path = dir_ + "/shop.txt";
        std::ofstream(path) << "single 1 2041 1 200 2\n"
                               "pack 2 1 200 3 1 0 0\n"
                               "pack 3 0 60 2 0 0 0\n";
        c.shopPath = path;
        c.shopSeed = 77;
        c.startGolds = 2000;  // gold for ten purchases of 200
        // One player's fifty purchases at once come from one address.
        c.maxConnectionsPerAddress = 64;
        c.startMoney = 100;
    }
    struct Purse {
        std::string golds, money;
        bool operator==(const Purse&) const = default;
    };
    Purse purse(Session& s) {
        engine::PlistValue v =
            game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=secret");
        s.token = v.textOf("cur_token");
        return {v.textOf("golds"), v.textOf("money")};
    }
    std::map<int, int> owned(const Session& s) {
        return items(game("getItemFavorites.php", s.auth()).textOf("itemFavorites"));
    }
    static std::map<int, int> received(const engine::PlistValue& answer) {
        std::map<int, int> out;
        for (const auto& c : answer.get("card_list").elements())
            out[std::atoi(c.textOf("card_id").c_str())] += std::atoi(c.textOf("count").c_str());
        return out;
    }
};

TEST_F(ShopPurchaseTest, FiftyParallelPurchasesWithGoldForTenSellExactlyTen) {
    Session s = login("rich");
    const std::map<int, int> before = owned(s);
    std::vector<std::map<int, int>> got(50);
    std::vector<char> refused(50), answered(50);  // not vector<bool>: each buyer writes its own element
    std::vector<std::thread> buyers;
    for (int i = 0; i < 50; ++i)
        buyers.emplace_back([&, i] {
            engine::PlistValue d = game("buyCard.php", s.auth() + "&package_type=" + (i % 2 ? "1" : "2"));
            // Every purchase is answered: sold with its cards, or refused.
            answered[i] = d.contains("error_msg") || d.contains("card_list");
            refused[i] = d.contains("error_msg");
            if (!refused[i]) got[i] = received(d);
        });
    for (auto& t : buyers) t.join();

    int sold = 0, pieces = 0;
    std::map<int, int> expected = before;
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(answered[i]) << i;
        if (refused[i] || !answered[i]) continue;
        ++sold;
        pieces += total(got[i]);
        EXPECT_EQ(total(got[i]), i % 2 ? 2 : 4) << i;
        for (const auto& [id, count] : got[i]) expected[id] += count;
    }
    EXPECT_EQ(sold, 10);
    EXPECT_EQ(owned(s), expected);
    EXPECT_EQ(total(owned(s)), total(before) + pieces);
    EXPECT_EQ(purse(s), (Purse{"0", "100"}));
}

// Two servers on one database file, as two kv server processes would share it: each its own
// connection, so only the database's write transactions keep them from spending the same gold.
TEST_F(ShopPurchaseTest, TwoServersOnOneFileSellNoMoreThanTheGoldPays) {
    server::LocalServers other(config());
    std::string error;
    ASSERT_TRUE(other.start(&error)) << error;
    auto on = [&](int i, const std::string& script, const std::string& body) {
        httplib::Client client("127.0.0.1", i % 2 ? other.gamePort() : servers_->gamePort());
        auto res = client.Post(std::string(server::LocalServers::kGamePath) + script, body,
                               "application/x-www-form-urlencoded");
        return res ? engine::PlistReader::parse(res->body) : engine::PlistValue::array();
    };
    Session s = login("shared");
    std::vector<char> sold(40), answered(40);
    std::vector<std::thread> buyers;
    for (int i = 0; i < 40; ++i)
        buyers.emplace_back([&, i] {
            // Pack 2 costs 200 gold: the 2000 a new player has pay for ten.
            engine::PlistValue d = on(i, "buyCard.php", s.auth() + "&package_type=2");
            sold[i] = d.contains("card_list");
            answered[i] = sold[i] || d.contains("error_msg");
        });
    for (auto& t : buyers) t.join();
    int count = 0;
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(answered[i]) << i;
        count += sold[i];
    }
    EXPECT_EQ(count, 10);
    EXPECT_EQ(purse(s).golds, "0");
}

TEST_F(ShopPurchaseTest, AnUnaffordableOrUnknownPurchaseChangesNothing) {
    Session s = login("poor");
    // 100 diamonds buy one pack of 60, not a second.
    ASSERT_FALSE(game("buyCard.php", s.auth() + "&package_type=3").contains("error_msg"));
    const std::map<int, int> collection = owned(s);
    const Purse left = purse(s);
    EXPECT_EQ(left, (Purse{"2000", "40"}));
    for (const char* body : {"&package_type=3", "&package_type=99", "&package_type=", "&package_type=-1"}) {
        engine::PlistValue d = game("buyCard.php", s.auth() + body);
        EXPECT_TRUE(d.contains("error_msg")) << body;
        EXPECT_FALSE(d.contains("card_list")) << body;
        EXPECT_EQ(purse(s), left) << body;
        EXPECT_EQ(owned(s), collection) << body;
    }
}

TEST_F(ShopPurchaseTest, PacksDrawTheirRaritiesFromASeededSource) {
    std::vector<std::map<int, int>> firstRun;
    for (int run = 0; run < 2; ++run) {
        Session s = login("seed" + std::to_string(run));
        std::vector<std::map<int, int>> draws;
        for (int i = 0; i < 3; ++i) {
            const engine::PlistValue answer = game("buyCard.php", s.auth() + "&package_type=2");
            draws.push_back(received(answer));
        }
        for (const auto& d : draws) EXPECT_EQ(total(d), 4);
        if (run == 0) {
            firstRun = draws;
            restart();  // the same seed again
        } else {
            EXPECT_EQ(draws, firstRun);
        }
    }
}
