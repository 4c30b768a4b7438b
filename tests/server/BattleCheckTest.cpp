// The game server pays for a campaign fight or an arena match only after it has fought the battle
// again with the seed it handed out and the armies as they stood when the fight was granted. A
// result the battle did not give is refused, pays nothing and uses the fight up; a defeat stands
// (a player may give up a battle he would have won). The training army wins stage 1-1 and the
// first arena guard (who fights with stage 1-1's army); an emptied army loses every battle.
#include <signal.h>

#include <cstdlib>
#include <set>
#include <string>

#include "ServerFixture.h"

namespace {

const char* const kDisagrees = "did not end that way";

}  // namespace

class BattleCheckTest : public ServerFixture {
protected:
    engine::PlistValue grant(const Session& s, int process, const std::string& more = "") {
        return game("requestStageFight.php",
                    s.auth() + "&act_id=1&process=" + std::to_string(process) + more);
    }
    engine::PlistValue report(const Session& s, int process, int result, const std::string& record) {
        return game("updateStageProcess.php", s.auth() + "&act_id=1&process=" + std::to_string(process) +
                                                  "&fight_result=" + std::to_string(result) +
                                                  "&record_id=" + record);
    }
    engine::PlistValue reportMatch(const Session& s, const std::string& enemy, int result) {
        return game("reportPvpResult.php", s.auth() + "&enemy_id=" + enemy +
                                               "&fight_result=" + std::to_string(result) + "&fight_type=1");
    }
    void emptyArmy(const Session& s, int army) {
        ASSERT_FALSE(
            game("resetArmy.php", s.auth() + "&army_id=" + std::to_string(army)).contains("error_msg"));
    }
    // Gold, collection and campaign progress, read back from the server.
    std::string holdings(Session& s) {
        engine::PlistValue values =
            game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=secret");
        s.token = values.textOf("cur_token");
        std::string out =
            values.textOf("golds") + "|" + game("getItemFavorites.php", s.auth()).textOf("itemFavorites");
        const engine::PlistValue progress = game("getStageProcess.php", s.auth());
        for (const engine::PlistValue& e : progress.get("stage_process").elements())
            out += "|" + e.textOf("act_id") + ":" + e.textOf("process");
        return out;
    }
    std::string arenaRecord(const Session& s) {
        engine::PlistValue d = game("getPvpInfo.php", s.auth());
        return d.textOf("total_wins") + "/" + d.textOf("total_faileds") + "/" + d.textOf("total_draps") +
               " bar " + d.textOf("arena_result");
    }
};

TEST_F(BattleCheckTest, EveryFightComesWithARandomSeedBesideItsRecord) {
    Session s = login("seeds");
    std::set<std::string> seeds;
    long long lastRecord = 0;
    for (int i = 0; i < 3; ++i) {
        engine::PlistValue a = grant(s, 1);
        const long long record = std::atoll(a.textOf("record_id").c_str());
        EXPECT_GT(record, lastRecord);  // the record ids run on as before
        lastRecord = record;
        const long long seed = std::atoll(a.textOf("battle_seed").c_str());
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 0x7fffffffLL);
        seeds.insert(a.textOf("battle_seed"));
        const long long matchSeed =
            std::atoll(game("matchingPvp.php", s.auth()).textOf("battle_seed").c_str());
        EXPECT_GE(matchSeed, 1);
        seeds.insert(std::to_string(matchSeed));
    }
    EXPECT_EQ(seeds.size(), 6u);
}

TEST_F(BattleCheckTest, AForgedCampaignVictoryIsRefusedPaysNothingAndUsesItsRecord) {
    Session s = login("forger");
    emptyArmy(s, 1);
    const std::string before = holdings(s);
    const std::string record = grant(s, 1).textOf("record_id");
    ASSERT_FALSE(record.empty());
    engine::PlistValue forged = report(s, 1, 1, record);
    EXPECT_NE(forged.textOf("error_msg").find(kDisagrees), std::string::npos) << forged.textOf("error_msg");
    EXPECT_FALSE(forged.contains("is_first"));
    EXPECT_EQ(holdings(s), before);
    // Used up: neither another claim nor the honest defeat can be tried with it afterwards.
    for (int result : {1, 2, 3}) EXPECT_TRUE(report(s, 1, result, record).contains("error_msg")) << result;
    EXPECT_EQ(holdings(s), before);
}

TEST_F(BattleCheckTest, TheCampaignBattleIsFoughtWithTheArmyChosenAsItStoodWhenGranted) {
    struct Case {
        const char* what;
        std::string field;  // army_id as sent with the fight request
        bool emptyBeforeGrant;
        bool emptyAfterGrant;
        bool paid;
    };
    const Case cases[] = {
        {"the training army, no army named", "", false, false, true},
        {"the training army named", "&army_id=1", false, false, true},
        {"emptied after the grant", "&army_id=1", false, true, true},
        {"emptied before the grant", "&army_id=1", true, false, false},
        {"an empty second army", "&army_id=2", false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        Session s = login("chooser" + std::to_string(n++));
        if (c.emptyBeforeGrant) emptyArmy(s, 1);
        const std::string record = grant(s, 1, c.field).textOf("record_id");
        ASSERT_FALSE(record.empty()) << c.what;
        if (c.emptyAfterGrant) emptyArmy(s, 1);
        engine::PlistValue answer = report(s, 1, 1, record);
        EXPECT_EQ(answer.textOf("is_first"), c.paid ? "1" : "")
            << c.what << ": " << answer.textOf("error_msg");
        EXPECT_EQ(answer.contains("error_msg"), !c.paid) << c.what;
    }
    Session s = login("chooser");
    for (const char* field : {"&army_id=0", "&army_id=6", "&army_id=x", "&army_id="})
        EXPECT_TRUE(grant(s, 1, field).contains("error_msg")) << field;
}

TEST_F(BattleCheckTest, AReportedDefeatOfAWonBattleStandsAndPaysNothing) {
    Session s = login("quitter");
    const std::string before = holdings(s);
    const std::string record = grant(s, 1).textOf("record_id");
    engine::PlistValue answer = report(s, 1, 2, record);
    EXPECT_FALSE(answer.contains("error_msg")) << answer.textOf("error_msg");
    EXPECT_EQ(holdings(s), before);
    EXPECT_TRUE(report(s, 1, 1, record).contains("error_msg"));  // no victory afterwards
    EXPECT_EQ(holdings(s), before);
}

TEST_F(BattleCheckTest, ArenaResultsCountOnlyAsTheServersBattleEnded) {
    // A forged victory with an emptied arena army: refused, no record moves, the match is used up.
    Session forger = login("arena-forger");
    emptyArmy(forger, 6);
    std::string guard = game("matchingPvp.php", forger.auth()).textOf("player_id");
    engine::PlistValue forged = reportMatch(forger, guard, 1);
    EXPECT_NE(forged.textOf("error_msg").find(kDisagrees), std::string::npos) << forged.textOf("error_msg");
    EXPECT_EQ(arenaRecord(forger), "0/0/0 bar 0");
    EXPECT_TRUE(reportMatch(forger, guard, 2).contains("error_msg"));
    EXPECT_EQ(arenaRecord(forger), "0/0/0 bar 0");

    // A defeat against the guard the training army beats stands, as given up.
    Session quitter = login("arena-quitter");
    guard = game("matchingPvp.php", quitter.auth()).textOf("player_id");
    EXPECT_FALSE(reportMatch(quitter, guard, 2).contains("error_msg"));
    EXPECT_EQ(arenaRecord(quitter), "0/1/0 bar -1");

    // The match keeps the armies it was made with: emptying the arena army afterwards changes
    // nothing of the battle the server fights again (two training armies draw; an emptied one loses).
    Session keeper = login("arena-keeper");
    engine::PlistValue m = game("matchingPvp.php", keeper.auth());
    ASSERT_EQ(m.textOf("player_id"), std::to_string(quitter.userId));  // the forger's army is empty
    emptyArmy(keeper, 6);
    engine::PlistValue drawn = reportMatch(keeper, m.textOf("player_id"), 3);
    EXPECT_FALSE(drawn.contains("error_msg")) << drawn.textOf("error_msg");
    EXPECT_EQ(arenaRecord(keeper), "0/0/1 bar 0");
}

TEST_F(BattleCheckTest, AKilledCheckerIsReplacedAndTheNextReportIsStillChecked) {
    Session s = login("survivor");
    const std::vector<pid_t> before = servers_->context().referee.processIds();
    ASSERT_FALSE(before.empty());
    for (pid_t pid : before) ASSERT_EQ(::kill(pid, SIGKILL), 0);
    const std::string record = grant(s, 1).textOf("record_id");
    engine::PlistValue won = report(s, 1, 1, record);
    EXPECT_EQ(won.textOf("is_first"), "1") << won.textOf("error_msg");
    const std::vector<pid_t> after = servers_->context().referee.processIds();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    // The new checker refuses as the old one did.
    emptyArmy(s, 1);
    const std::string forged = grant(s, 2).textOf("record_id");
    EXPECT_NE(report(s, 2, 1, forged).textOf("error_msg").find(kDisagrees), std::string::npos);
}
