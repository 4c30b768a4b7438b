#pragma once
// Both servers running on 127.0.0.1 on free ports, over a database file in a fresh temporary
// folder, with a clock the test moves. Requests travel as real HTTP posts.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StartLocalServers.h"
#include "engine/PlistReader.h"
#include "engine/PlistValue.h"
#include "server/LocalServers.h"
#include "server/ServerContext.h"

// With KV_TEST_POSTGRES set (the address of a PostgreSQL server's "postgres" database, as test.sh
// sets it for the second run of this suite), each test gets a new database of its own there, and
// drops it at the end; otherwise the servers use a file. Returns the address, or empty.
class TestDatabase {
public:
    TestDatabase() {
        const char* base = std::getenv("KV_TEST_POSTGRES");
        if (!base || !*base) return;
        static std::atomic<int> count{0};
        name_ = "kv_test_" + std::to_string(::getpid()) + "_" + std::to_string(count++);
        base_ = base;
        if (!command("CREATE DATABASE " + name_)) return;
        std::size_t at = base_.find("/postgres?");
        address_ = at == std::string::npos ? std::string()
                                           : base_.substr(0, at) + "/" + name_ + base_.substr(at + 9);
        EXPECT_FALSE(address_.empty()) << "KV_TEST_POSTGRES names no postgres database: " << base_;
    }
    ~TestDatabase() {
        if (!name_.empty()) command("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& address() const { return address_; }

private:
    bool command(const std::string& sql) {
        PGconn* c = PQconnectdb(base_.c_str());
        PGresult* r = PQstatus(c) == CONNECTION_OK ? PQexec(c, sql.c_str()) : nullptr;
        bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        EXPECT_TRUE(ok) << sql << ": " << PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        return ok;
    }
    std::string base_, name_, address_;
};

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_server_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        start();
    }

    void TearDown() override {
        servers_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The servers' database: a file in the test's folder, or the test's PostgreSQL database.
    std::string databasePath() const {
        return database_.address().empty() ? dir_ + "/state.db" : database_.address();
    }

    server::ServerConfig config() {
        server::ServerConfig c = testServerConfig(databasePath());
        c.paymentSecret = "channel-notice";
        c.clock = [this] { return now_.load(); };
        adjust(c);
        return c;
    }
    // Settings a test changes before the servers start.
    virtual void adjust(server::ServerConfig&) {}

    void start() {
        servers_ = std::make_unique<server::LocalServers>(config());
        std::string error;
        ASSERT_TRUE(servers_->start(&error)) << error;
    }
    void restart() {
        servers_.reset();
        start();
    }

    // The answer of a script, read as the game reads it; the raw text in *raw when asked.
    engine::PlistValue post(bool account, const std::string& script, const std::string& body,
                            std::string* raw = nullptr) {
        httplib::Client client("127.0.0.1", account ? servers_->accountPort() : servers_->gamePort());
        std::string path =
            std::string(account ? server::LocalServers::kAccountPath : server::LocalServers::kGamePath) +
            script;
        auto res = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        if (!res) return engine::PlistValue::array();  // no answer at all: not a dictionary
        if (raw) *raw = res->body;
        return engine::PlistReader::parse(res->body);
    }
    engine::PlistValue game(const std::string& script, const std::string& body) {
        return post(false, script, body);
    }

    static std::string escaped(const std::string& value) {
        return httplib::detail::encode_query_param(value);
    }

    struct Session {
        int userId = -1;
        std::string token;
        std::string auth() const { return "user_id=" + std::to_string(userId) + "&cur_token=" + token; }
    };

    // Registers (or logs in) a typed account and opens its game session.
    Session login(const std::string& account, const std::string& password = "secret") {
        Session s;
        engine::PlistValue who =
            post(true, "accountLogin.php", "account=" + escaped(account) + "&pass_word=" + escaped(password));
        EXPECT_FALSE(who.contains("error_msg")) << who.textOf("error_msg");
        s.userId = std::atoi(who.textOf("user_id").c_str());
        engine::PlistValue values =
            game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=" + escaped(password));
        EXPECT_FALSE(values.contains("error_msg")) << values.textOf("error_msg");
        s.token = values.textOf("cur_token");
        return s;
    }

    std::string dir_;
    TestDatabase database_;
    std::atomic<std::int64_t> now_{1700000000};
    std::unique_ptr<server::LocalServers> servers_;
};

// Fields of a tagged text cut at the whole tag, without the empty piece a trailing tag leaves.
inline std::vector<std::string> fieldsOf(const std::string& text, const std::string& tag) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(tag, pos);
        out.push_back(text.substr(pos, hit == std::string::npos ? std::string::npos : hit - pos));
        if (hit == std::string::npos) break;
        pos = hit + tag.size();
    }
    if (out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}

// The 18 cells of squad s (0 to 4) of an army text, and its speed.
inline std::vector<int> squadCells(const std::string& army, int s) {
    std::vector<std::string> f = fieldsOf(army, "[A]");
    std::vector<std::string> squad = fieldsOf(f[f.size() - 5 + s], "[S]");
    std::vector<int> cells;
    for (std::size_t i = 3; i < squad.size(); ++i) cells.push_back(std::atoi(squad[i].c_str()));
    return cells;
}
inline int squadSpeed(const std::string& army, int s) {
    std::vector<std::string> f = fieldsOf(army, "[A]");
    return std::atoi(fieldsOf(f[f.size() - 5 + s], "[S]")[2].c_str());
}
// (id, available, built) of the unit types, in the army's order.
inline std::vector<std::array<int, 3>> unitCounts(const std::string& army) {
    std::vector<std::string> f = fieldsOf(army, "[A]");
    int n = std::atoi(f[3].c_str());
    std::vector<std::array<int, 3>> units;
    for (int u = 0; u < n; ++u) {
        std::vector<std::string> r = fieldsOf(f[4 + u], "[U]");
        units.push_back({std::atoi(r[0].c_str()), std::atoi(r[2].c_str()), std::atoi(r[3].c_str())});
    }
    return units;
}
