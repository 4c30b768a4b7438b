// The arena's record moves only by results of matches the server handed out; friendships stay the
// same seen from both sides, whatever order the two players act in.
#include <functional>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "server/ArenaLadder.h"
#include "server/SocialScripts.h"

namespace {

struct Record {
    std::string level, wins, losses, draws, bar;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "level " << r.level << " " << r.wins << "/" << r.losses << "/" << r.draws << " bar "
              << r.bar;
}

}  // namespace

class ArenaAndFriendsTest : public ServerFixture {
protected:
    Record record(const Session& s) {
        engine::PlistValue d = game("getPvpInfo.php", s.auth());
        return {d.textOf("arena_level"), d.textOf("total_wins"), d.textOf("total_faileds"),
                d.textOf("total_draps"), d.textOf("arena_result")};
    }
    engine::PlistValue report(const Session& s, long long enemy, int result, int type = 1) {
        return game("reportPvpResult.php", s.auth() + "&enemy_id=" + std::to_string(enemy) +
                                               "&fight_result=" + std::to_string(result) +
                                               "&fight_type=" + std::to_string(type));
    }
    long long match(const Session& s) {
        return std::atoll(game("matchingPvp.php", s.auth()).textOf("player_id").c_str());
    }
    void name(const Session& s, const std::string& nick) {
        ASSERT_TRUE(game("createName.php", s.auth() + "&nick_name=" + nick).contains("success_msg"));
    }
    engine::PlistValue invite(const Session& s, const std::string& nick) {
        return game("appendFriend.php", s.auth() + "&nick_name=" + nick);
    }
    engine::PlistValue answer(const Session& s, const Session& from, bool agree) {
        return game("agreeFriendRequest.php",
                    s.auth() + "&friend_id=" + std::to_string(from.userId) + "&agree=" + (agree ? "1" : "0"));
    }
    engine::PlistValue unfriend(const Session& s, const Session& other) {
        return game("deleteFriend.php", s.auth() + "&friend_id=" + std::to_string(other.userId));
    }
    std::vector<std::string> ids(const Session& s, const char* script, const char* key) {
        std::vector<std::string> out;
        const engine::PlistValue answer = game(script, s.auth());
        for (const auto& e : answer.get(key).elements()) out.push_back(e.textOf("user_id"));
        return out;
    }
    std::vector<std::string> friends(const Session& s) { return ids(s, "friendList.php", "friendList"); }
    std::vector<std::string> requests(const Session& s) {
        return ids(s, "friendRequestList.php", "requestFriendList");
    }
};

TEST_F(ArenaAndFriendsTest, ALonePlayerClimbsTheGuardsLadderOneRungPerWin) {
    Session a = login("solo");
    // The training army beats the first guard (the army of stage 1-1) and loses to the second
    // (stage 1-2), as kv battle shows; a draw claimed against the second is refused.
    struct Fight {
        int result;
        const char* guard;
        bool refused;
        Record after;
    };
    const Fight fights[] = {
        {1, "Arena Guard 1", false, {"1", "1", "0", "0", "1"}},
        {2, "Arena Guard 2", false, {"1", "1", "1", "0", "-1"}},
        {3, "Arena Guard 2", true, {"1", "1", "1", "0", "-1"}},
        {2, "Arena Guard 2", false, {"1", "1", "2", "0", "-2"}},
    };
    std::string previousGuard, previousArmy;
    for (const Fight& f : fights) {
        engine::PlistValue m = game("matchingPvp.php", a.auth());
        EXPECT_EQ(m.textOf("nick_name"), f.guard);
        long long guard = std::atoll(m.textOf("player_id").c_str());
        EXPECT_GT(guard, server::ArenaLadder::kFirstGuardId);
        EXPECT_NE(m.textOf("armyInfo").find("[A]"), std::string::npos);
        EXPECT_NE(m.textOf("arena_level"), "0");
        // Each rung has an army of its own; the same rung fights with the same one.
        if (m.textOf("nick_name") == previousGuard) {
            EXPECT_EQ(m.textOf("armyInfo"), previousArmy);
        } else {
            EXPECT_NE(m.textOf("armyInfo"), previousArmy);
        }
        previousGuard = m.textOf("nick_name");
        previousArmy = m.textOf("armyInfo");
        EXPECT_EQ(report(a, guard, f.result).contains("error_msg"), f.refused) << f.guard;
        EXPECT_EQ(record(a), f.after) << f.guard;
    }
}

TEST_F(ArenaAndFriendsTest, RefusedResultsChangeNoRecord) {
    Session a = login("ann");
    Session b = login("bob");
    const Record fresh{"1", "0", "0", "0", "0"};
    // Nothing handed out yet.
    EXPECT_TRUE(report(a, b.userId, 1).contains("error_msg"));
    EXPECT_TRUE(report(a, server::ArenaLadder::playerIdOf(1), 1).contains("error_msg"));
    EXPECT_EQ(record(a), fresh);

    long long guard = match(a);  // bob's starter army stands in the arena
    ASSERT_EQ(guard, b.userId);
    const std::vector<std::function<engine::PlistValue()>> refused = {
        [&] { return report(a, guard + 1, 1); },  // not the opponent handed out
        [&] { return report(a, a.userId, 1); },   // oneself
        [&] { return report(a, guard, 4); },      // no such result
        [&] { return report(a, guard, 1, 3); },   // no such fight
        [&] { return report(a, guard, 1, 2); },   // a friend fight with a stranger
        [&] { return game("reportPvpResult.php", a.auth() + "&enemy_id=x&fight_result=1&fight_type=1"); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(refused[i]().contains("error_msg")) << i;
        EXPECT_EQ(record(a), fresh) << i;
    }
    // Two training armies fight to a draw.
    ASSERT_FALSE(report(a, guard, 3).contains("error_msg"));
    const Record drawn{"1", "0", "0", "1", "0"};
    EXPECT_EQ(record(a), drawn);
    EXPECT_TRUE(report(a, guard, 3).contains("error_msg"));  // reported twice
    EXPECT_EQ(record(a), drawn);
}

TEST_F(ArenaAndFriendsTest, OnlyWinsTheServerSawMoveTheArenaLevel) {
    Session a = login("cheat");
    for (int i = 0; i < 30; ++i) report(a, server::ArenaLadder::playerIdOf(1), 1);
    EXPECT_EQ(record(a), (Record{"1", "0", "0", "0", "0"}));
    // Thirty matches all reported as won: the first guard falls, the second wins every battle the
    // server fights again, so only one win counts and the rest pay nothing.
    int refused = 0;
    for (int i = 0; i < 30; ++i) refused += report(a, match(a), 1).contains("error_msg") ? 1 : 0;
    EXPECT_EQ(refused, 29);
    EXPECT_EQ(record(a), (Record{"1", "1", "0", "0", "1"}));
}

TEST_F(ArenaAndFriendsTest, AMatchShowsTheOpponentsArenaArmyOnly) {
    Session a = login("cat");
    Session b = login("dan");
    name(b, "Dan");
    engine::PlistValue m = game("matchingPvp.php", a.auth());
    ASSERT_EQ(m.textOf("player_id"), std::to_string(b.userId));
    auto army = [&](int id) {
        return game("getOthersArmyInfo.php", a.auth() + "&army_user_id=" + std::to_string(b.userId) +
                                                 "&army_id=" + std::to_string(id));
    };
    EXPECT_EQ(army(6).textOf("army_info"), m.textOf("armyInfo"));
    for (int id = 1; id <= 5; ++id) EXPECT_TRUE(army(id).contains("error_msg")) << id;
    ASSERT_FALSE(report(a, b.userId, 2).contains("error_msg"));
    EXPECT_TRUE(army(6).contains("error_msg"));  // the match is over
}

TEST_F(ArenaAndFriendsTest, FriendshipsAgreeFromBothSidesInEveryOrder) {
    Session a = login("eve");
    Session b = login("fay");
    name(a, "Eve");
    name(b, "Fay");
    const std::string ida = std::to_string(a.userId), idb = std::to_string(b.userId);
    using Ids = std::vector<std::string>;
    auto expectState = [&](const Ids& friendsOfA, const Ids& friendsOfB, const Ids& requestsOfA,
                           const Ids& requestsOfB, const char* step) {
        EXPECT_EQ(friends(a), friendsOfA) << step;
        EXPECT_EQ(friends(b), friendsOfB) << step;
        EXPECT_EQ(requests(a), requestsOfA) << step;
        EXPECT_EQ(requests(b), requestsOfB) << step;
    };
    auto ok = [](const engine::PlistValue& d) {
        return d.contains("success_msg") && !d.contains("error_msg");
    };
    auto no = [](const engine::PlistValue& d) { return d.contains("error_msg"); };

    EXPECT_TRUE(no(invite(a, "Eve")));     // oneself
    EXPECT_TRUE(no(invite(a, "Nobody")));  // no such player
    EXPECT_TRUE(no(answer(b, a, true)));   // nothing to accept
    expectState({}, {}, {}, {}, "start");

    // Invited, invited again, invited back: one request.
    ASSERT_TRUE(ok(invite(a, "Fay")));
    EXPECT_TRUE(no(invite(a, "Fay")));
    EXPECT_TRUE(no(invite(b, "Eve")));
    expectState({}, {}, {}, {ida}, "invited");
    EXPECT_TRUE(no(answer(a, b, true)));  // the inviter cannot answer his own invitation

    // Refused: nothing left, and the invitation can be made again, from either side.
    ASSERT_TRUE(ok(answer(b, a, false)));
    EXPECT_TRUE(no(answer(b, a, true)));
    expectState({}, {}, {}, {}, "refused");
    ASSERT_TRUE(ok(invite(b, "Eve")));
    expectState({}, {}, {idb}, {}, "invited back");

    // Accepted: friends on both lists, no request left, no second invitation.
    ASSERT_TRUE(ok(answer(a, b, true)));
    EXPECT_TRUE(no(answer(a, b, true)));
    EXPECT_TRUE(no(invite(a, "Fay")));
    EXPECT_TRUE(no(invite(b, "Eve")));
    expectState({idb}, {ida}, {}, {}, "friends");

    // Deleted from one side: gone from both; a second deletion from the other side is refused.
    ASSERT_TRUE(ok(unfriend(b, a)));
    EXPECT_TRUE(no(unfriend(a, b)));
    expectState({}, {}, {}, {}, "deleted");
    EXPECT_TRUE(no(report(a, b.userId, 1, 2)));  // no more friend fights
}

TEST_F(ArenaAndFriendsTest, PendingInvitationsAreLimited) {
    Session target = login("star");
    name(target, "Star");
    std::vector<Session> fans;
    for (int i = 0; i < server::SocialScripts::kMaxPendingReceived + 1; ++i) {
        fans.push_back(login("fan" + std::to_string(i)));
        engine::PlistValue d = invite(fans.back(), "Star");
        EXPECT_EQ(d.contains("error_msg"), i >= server::SocialScripts::kMaxPendingReceived) << i;
    }
    EXPECT_EQ(requests(target).size(), static_cast<std::size_t>(server::SocialScripts::kMaxPendingReceived));

    // One account cannot invite more than its share at once.
    Session spammer = fans.front();
    for (int i = 1; i <= server::SocialScripts::kMaxPendingSent; ++i) {
        Session other = fans[i];
        name(other, "Fan" + std::to_string(i));
        engine::PlistValue d = invite(spammer, "Fan" + std::to_string(i));
        // The spammer's invitation to Star already waits: it counts.
        EXPECT_EQ(d.contains("error_msg"), i >= server::SocialScripts::kMaxPendingSent) << i;
    }
    // An answered invitation makes room again.
    ASSERT_TRUE(answer(target, spammer, false).contains("success_msg"));
    EXPECT_FALSE(invite(spammer, "Fan20").contains("error_msg"));
}
