// kv server-load: a short run against a pair it starts itself, and against two running server
// instances over one database file, with slow and idle clients beside the honest ones.
#include "ServerLoad.h"

#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "../server/StartLocalServers.h"
#include "server/LocalServers.h"

namespace {

ServerLoadSettings shortRun(const std::string& folder) {
    ServerLoadSettings s;
    s.clients = 4;
    s.slowClients = 2;
    s.idleClients = 2;
    s.seconds = 2;
    s.server = testServerConfig(folder + "/load.db");
    return s;
}

}  // namespace

TEST(ServerLoadTest, ARunAgainstItsOwnPairCountsRequestsAndLosesNothing) {
    TempFolder folder;
    ServerLoadSettings s = shortRun(folder.path());
    ServerLoadReport r;
    std::string error;
    ASSERT_TRUE(ServerLoad::measure(s, r, &error)) << error;
    EXPECT_GT(r.requests, 40);  // each client's rounds are six requests
    EXPECT_EQ(r.failed, 0) << r.firstFailure;
    EXPECT_EQ(r.lostWrites, 0);
    EXPECT_GE(r.maxMs, r.p99Ms);
    EXPECT_GE(r.p99Ms, r.p50Ms);
    EXPECT_GT(r.p50Ms, 0);
}

TEST(ServerLoadTest, ReportedBattlesAreFoughtAgainAndTaken) {
    TempFolder folder;
    ServerLoadSettings s = shortRun(folder.path());
    s.slowClients = s.idleClients = 0;
    s.reports = true;
    ServerLoadReport r;
    std::string error;
    ASSERT_TRUE(ServerLoad::measure(s, r, &error)) << error;
    EXPECT_EQ(r.failed, 0) << r.firstFailure;
    EXPECT_GE(r.battleReports, s.clients);  // a report in every round
    EXPECT_EQ(r.lostWrites, 0);
}

TEST(ServerLoadTest, PlayersMoveAcrossSeveralServersOfOneDatabase) {
    TempFolder folder;
    server::ServerConfig c = testServerConfig(folder.path() + "/shared.db");
    server::LocalServers first(c), second(c);
    std::string error;
    ASSERT_TRUE(first.start(&error)) << error;
    ASSERT_TRUE(second.start(&error)) << error;
    ServerLoadSettings s = shortRun(folder.path());
    for (server::LocalServers* servers : {&first, &second})
        s.targets.push_back("127.0.0.1:" + std::to_string(servers->accountPort()) + ":" +
                            std::to_string(servers->gamePort()));
    ServerLoadReport r;
    ASSERT_TRUE(ServerLoad::measure(s, r, &error)) << error;
    // A token from one instance is taken by the other, and every last write is seen from both.
    EXPECT_GT(r.requests, 40);
    EXPECT_EQ(r.failed, 0) << r.firstFailure;
    EXPECT_EQ(r.lostWrites, 0);

    s.targets = {"localhost:80"};
    EXPECT_FALSE(ServerLoad::measure(s, r, &error));
    EXPECT_NE(error.find("target"), std::string::npos) << error;
}
