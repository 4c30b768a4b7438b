// The campaign rules of the game server: stages in order, stamina spent and restored, fight
// records used once by their own player and stage, rewards paid once and only for a won fight.
// Every refusal is shown to leave the player's state as it was.
#include <string>

#include "ServerFixture.h"

namespace {

// What a player's state looks like from outside: gold, stamina, collection and campaign progress.
struct PlayerState {
    std::string golds;
    std::string secondsToFullStamina;
    std::string collection;
    std::string mainLastStage;
    std::string cleared;  // "act:process" of every act with cleared stages

    bool operator==(const PlayerState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlayerState& s) {
    return out << "golds " << s.golds << ", stamina seconds " << s.secondsToFullStamina
               << ", main_last_stage " << s.mainLastStage << ", cleared " << s.cleared;
}

class CampaignScriptsTest : public ServerFixture {
protected:
    // Read through a fresh game login, as the game does; the session gets the new token.
    PlayerState stateOf(Session& p) {
        engine::PlistValue values =
            game("login.php", "user_id=" + std::to_string(p.userId) + "&user_password=secret");
        p.token = values.textOf("cur_token");
        PlayerState s;
        s.golds = values.textOf("golds");
        s.secondsToFullStamina = values.textOf("second_of_full_stamina");
        s.collection = game("getItemFavorites.php", p.auth()).textOf("itemFavorites");
        engine::PlistValue progress = game("getStageProcess.php", p.auth());
        s.mainLastStage = progress.textOf("main_last_stage");
        for (const engine::PlistValue& e : progress.get("stage_process").elements())
            s.cleared += e.textOf("act_id") + ":" + e.textOf("process") + " ";
        return s;
    }
    std::string fight(const Session& p, int act, int process) {
        return game("requestStageFight.php",
                    p.auth() + "&act_id=" + std::to_string(act) + "&process=" + std::to_string(process))
            .textOf("record_id");
    }
    engine::PlistValue report(const Session& p, int act, int process, int result, const std::string& record) {
        return game("updateStageProcess.php",
                    p.auth() + "&act_id=" + std::to_string(act) + "&process=" + std::to_string(process) +
                        "&fight_result=" + std::to_string(result) + "&record_id=" + record);
    }
    static int number(const std::string& text) { return std::atoi(text.c_str()); }
};

TEST_F(CampaignScriptsTest, RefusedRequestsAndReportsChangeNothing) {
    Session jo = login("jo");
    Session ann = login("ann");
    const std::string joRecord = fight(jo, 1, 1);
    ASSERT_FALSE(joRecord.empty());
    const std::string annRecord = fight(ann, 1, 1);
    ASSERT_FALSE(annRecord.empty());
    const PlayerState before = stateOf(jo);

    struct Case {
        const char* what;
        std::string script;
        std::string body;
    };
    const std::string stage11 = "&act_id=1&process=1&fight_result=1&record_id=";
    const Case cases[] = {
        {"a stage beyond the progress", "requestStageFight.php", "&act_id=1&process=2"},
        {"a branch stage beyond the progress", "requestStageFight.php", "&act_id=1001&process=2"},
        {"a stage the campaign lacks", "requestStageFight.php", "&act_id=1&process=9999"},
        {"an act the campaign lacks", "requestStageFight.php", "&act_id=1999&process=1"},
        {"a record never granted", "updateStageProcess.php",
         stage11 + std::to_string(number(joRecord) + 100)},
        {"another player's record", "updateStageProcess.php", stage11 + annRecord},
        {"the record of another stage", "updateStageProcess.php",
         "&act_id=1001&process=1&fight_result=1&record_id=" + joRecord},
        {"a record that is not a number", "updateStageProcess.php", stage11 + "1%20OR%201=1"},
        {"no such result", "updateStageProcess.php",
         "&act_id=1&process=1&fight_result=4&record_id=" + joRecord},
    };
    for (const Case& c : cases) {
        engine::PlistValue answer = game(c.script, jo.auth() + c.body);
        EXPECT_TRUE(answer.contains("error_msg")) << c.what;
        EXPECT_FALSE(answer.contains("record_id")) << c.what;
        EXPECT_EQ(stateOf(jo), before) << c.what;
    }
    // The record refused above is still good for its own stage and player.
    EXPECT_EQ(report(jo, 1, 1, 1, joRecord).textOf("is_first"), "1");
}

TEST_F(CampaignScriptsTest, AFirstVictoryIsCreditedOnceAndRecordsAreUsedOnce) {
    Session jo = login("jo");
    const std::string record = fight(jo, 1, 1);
    const PlayerState start = stateOf(jo);
    ASSERT_EQ(report(jo, 1, 1, 1, record).textOf("is_first"), "1");
    const PlayerState won = stateOf(jo);
    EXPECT_EQ(won.cleared, "1:1 ");
    EXPECT_EQ(won.mainLastStage, "1");
    EXPECT_NE(won.collection, start.collection);  // stage 1-1 pays its items
    EXPECT_EQ(won.golds, start.golds);

    // The same record again, and a second victory of the same stage: no second first-win credit.
    EXPECT_TRUE(report(jo, 1, 1, 1, record).contains("error_msg"));
    EXPECT_EQ(stateOf(jo), won);
    const std::string again = fight(jo, 1, 1);
    engine::PlistValue repeat = report(jo, 1, 1, 1, again);
    EXPECT_EQ(repeat.textOf("is_first"), "0");
    const PlayerState repeated = stateOf(jo);
    EXPECT_EQ(repeated.collection, won.collection);
    EXPECT_EQ(repeated.cleared, won.cleared);
    EXPECT_EQ(number(repeated.golds), number(won.golds) + 20);  // the repeat gold of stage 1-1

    // A record whose time has run out is not taken.
    const std::string late = fight(jo, 1, 2);
    const PlayerState beforeLate = stateOf(jo);
    now_ += 2 * 3600 + 1;
    PlayerState expected = beforeLate;
    EXPECT_TRUE(report(jo, 1, 2, 1, late).contains("error_msg"));
    PlayerState after = stateOf(jo);
    after.secondsToFullStamina = expected.secondsToFullStamina = "";  // time passed
    EXPECT_EQ(after, expected);
}

TEST_F(CampaignScriptsTest, ADefeatOrADrawPaysNothingAndUsesItsRecord) {
    Session jo = login("jo");
    // The training army wins stage 1-1: a defeat stands (the player may give up), a draw the
    // server's battle did not end in is refused. Neither pays, and both use up their record.
    for (int result : {2, 3}) {
        const std::string record = fight(jo, 1, 1);
        PlayerState before = stateOf(jo);
        engine::PlistValue answer = report(jo, 1, 1, result, record);
        EXPECT_EQ(answer.contains("error_msg"), result == 3) << result;
        EXPECT_FALSE(answer.contains("is_first")) << result;
        EXPECT_EQ(stateOf(jo), before) << result;
        EXPECT_TRUE(report(jo, 1, 1, 1, record).contains("error_msg"))
            << "a lost fight's record turned into a win";
    }
}

TEST_F(CampaignScriptsTest, EveryFightCostsStaminaThatComesBackOverTime) {
    Session jo = login("jo");
    // 100 points, 6 a fight, one point back every 300 s.
    PlayerState s = stateOf(jo);
    EXPECT_EQ(s.secondsToFullStamina, "0");
    ASSERT_FALSE(fight(jo, 1, 1).empty());
    EXPECT_EQ(stateOf(jo).secondsToFullStamina, "1800");
    for (int i = 1; i < 16; ++i) ASSERT_FALSE(fight(jo, 1, 1).empty()) << i;
    // 16 fights took 96 points: the 17th finds 4 and is refused, changing nothing.
    const PlayerState spent = stateOf(jo);
    EXPECT_EQ(spent.secondsToFullStamina, std::to_string(96 * 300));
    engine::PlistValue refused = game("requestStageFight.php", jo.auth() + "&act_id=1&process=1");
    EXPECT_TRUE(refused.contains("error_msg"));
    EXPECT_EQ(stateOf(jo), spent);
    // Two points back after 600 s: a fight again.
    now_ += 600;
    EXPECT_FALSE(fight(jo, 1, 1).empty());
    EXPECT_EQ(stateOf(jo).secondsToFullStamina, std::to_string((96 - 2 + 6) * 300));
}

}  // namespace
