// Campaign, arena, friends, mail, shop, gift codes and payments, as their screens read them.
#include <map>
#include <tuple>

#include "ServerFixture.h"

namespace {

// A key the answer lacks reads as empty text, and atoi turns that into 0. An expected 0 therefore
// does not show that the key was sent.
int number(const engine::PlistValue& answer, const char* key) {
    return std::atoi(answer.textOf(key).c_str());
}

// Turns the collection text into card id to count. What stands before the first "[C]" is skipped,
// and each later piece must hold "[M]" with the count before it and the id after it: "[C]2[M]2041"
// gives out[2041] = 2. An id listed twice would keep its last count, not the sum.
std::map<int, int> items(const std::string& collection) {
    std::map<int, int> out;
    std::vector<std::string> f = fieldsOf(collection, "[C]");
    for (std::size_t i = 1; i < f.size(); ++i) {
        std::vector<std::string> m = fieldsOf(f[i], "[M]");
        out[std::atoi(m[1].c_str())] = std::atoi(m[0].c_str());
    }
    return out;
}

}  // namespace

class GameScriptsTest : public ServerFixture {
protected:
    // A new game login tells the gold, and replaces the session's token.
    int golds(Session& p) {
        // The Session is taken by reference because this login issues a new token, which must be
        // stored before the next auth(). Request text built from auth() before a call to golds
        // still carries the old token.
        engine::PlistValue values =
            game("login.php", "user_id=" + std::to_string(p.userId) + "&user_password=secret");
        p.token = values.textOf("cur_token");
        return number(values, "golds");
    }
    // Gives a snapshot, so a test takes one before and one after a payment and compares them.
    // Callers look cards up with [], which makes a card the player does not own count as 0.
    std::map<int, int> owned(const Session& p) {
        return items(game("getItemFavorites.php", p.auth()).textOf("itemFavorites"));
    }
};

TEST_F(GameScriptsTest, CampaignStagesOpenInOrderAndPayTheirRewardsOnce) {
    Session s = login("jo");
    engine::PlistValue start = game("getStageProcess.php", s.auth());
    EXPECT_EQ(start.textOf("main_last_stage"), "0");
    EXPECT_EQ(start.textOf("line_last_act"), "0");
    EXPECT_EQ(start.textOf("line_last_stage"), "0");
    EXPECT_TRUE(start.get("stage_process").isArray());
    EXPECT_EQ(start.get("stage_process").size(), 0u);

    // Both refusals are checked while nothing is cleared yet. The same request for stage 2 is made
    // again further down, after the win, when it is granted a record.
    EXPECT_TRUE(game("requestStageFight.php", s.auth() + "&act_id=1&process=2").contains("error_msg"));
    EXPECT_TRUE(game("requestStageFight.php", s.auth() + "&act_id=1&process=999").contains("error_msg"));
    const std::string record =
        game("requestStageFight.php", s.auth() + "&act_id=1&process=1").textOf("record_id");
    ASSERT_FALSE(record.empty());
    const std::string report = s.auth() + "&act_id=1&process=1&fight_result=1&record_id=" + record;

    // Stage 1-1 gives no first-win gold, so its items: two 2041 and two 3112.
    std::map<int, int> before = owned(s);
    // This one baseline serves the whole test: gold must still equal it after the first victory,
    // and be exactly 20 higher after the repeat.
    int gold = golds(s);
    Session fresh = login("jo");
    // The record was granted under the earlier login and is reported under a new one, so it
    // belongs to the player and not to the token in use when it was handed out.
    engine::PlistValue first = game("updateStageProcess.php",
                                    fresh.auth() + "&act_id=1&process=1&fight_result=1&record_id=" + record);
    EXPECT_EQ(first.textOf("is_first"), "1");
    std::map<int, int> after = owned(fresh);
    EXPECT_EQ(after[2041], before[2041] + 2);
    EXPECT_EQ(after[3112], before[3112] + 2);
    EXPECT_EQ(golds(fresh), gold);
    // golds(fresh) has just logged in again, so s takes a new login here. The refusal that follows
    // should come from the used record, not from an outdated token.
    s = login("jo");
    EXPECT_TRUE(
        game("updateStageProcess.php", s.auth() + "&act_id=1&process=1&fight_result=1&record_id=" + record)
            .contains("error_msg"));  // reported once only

    // Stage 1-2 is open now; the training army loses it, so a victory claimed there is refused and
    // pays nothing, while a repeat of stage 1-1 pays its 20.
    engine::PlistValue progress = game("getStageProcess.php", s.auth());
    EXPECT_EQ(progress.textOf("main_last_stage"), "1");
    ASSERT_EQ(progress.get("stage_process").size(), 1u);
    EXPECT_EQ(progress.get("stage_process").at(0).textOf("act_id"), "1");
    EXPECT_EQ(progress.get("stage_process").at(0).textOf("process"), "1");
    std::string r2 = game("requestStageFight.php", s.auth() + "&act_id=1&process=2").textOf("record_id");
    EXPECT_TRUE(
        game("updateStageProcess.php", s.auth() + "&act_id=1&process=2&fight_result=1&record_id=" + r2)
            .contains("error_msg"));
    std::string r1 = game("requestStageFight.php", s.auth() + "&act_id=1&process=1").textOf("record_id");
    engine::PlistValue repeat =
        game("updateStageProcess.php", s.auth() + "&act_id=1&process=1&fight_result=1&record_id=" + r1);
    EXPECT_EQ(repeat.textOf("is_first"), "0");
    s = login("jo");
    // The baseline dates from before the refused claim on stage 1-2, so the exact sum also shows
    // that this claim brought no gold: 0 for the first win, 0 for the refusal, 20 for the repeat.
    EXPECT_EQ(golds(s), gold + 20);

    // A defeat on a branch stage is accepted and carries no is_first.
    std::string rb = game("requestStageFight.php", s.auth() + "&act_id=1001&process=1").textOf("record_id");
    // Result 2 is a defeat. It uses the branch act's own first stage, which is open although only
    // stage 1-1 of the main line is cleared, and it leaves the branch's second stage closed.
    engine::PlistValue lost =
        game("updateStageProcess.php", s.auth() + "&act_id=1001&process=1&fight_result=2&record_id=" + rb);
    EXPECT_FALSE(lost.contains("error_msg"));
    EXPECT_FALSE(lost.contains("is_first"));
    EXPECT_TRUE(game("requestStageFight.php", s.auth() + "&act_id=1001&process=2").contains("error_msg"));
}

TEST_F(GameScriptsTest, ArenaMatchesAnotherPlayerAndCountsEachResultOnce) {
    Session a = login("kim");
    // This must run before the second login: with one player on the server the match falls back to
    // a guard, and once Lee exists the same request finds Lee.
    EXPECT_EQ(game("matchingPvp.php", a.auth()).textOf("nick_name"), "Arena Guard 1");  // nobody else yet
    Session b = login("lee");
    ASSERT_TRUE(game("createName.php", b.auth() + "&nick_name=Lee").contains("success_msg"));

    engine::PlistValue info = game("getPvpInfo.php", a.auth());
    EXPECT_EQ(info.textOf("arena_level"), "1");
    EXPECT_EQ(info.textOf("arena_result"), "0");
    engine::PlistValue match = game("matchingPvp.php", a.auth());
    EXPECT_EQ(match.textOf("nick_name"), "Lee");
    EXPECT_EQ(match.textOf("player_id"), std::to_string(b.userId));
    EXPECT_EQ(match.textOf("arena_level"), "1");
    // The army text begins with the army's number and "[A]", so these four characters show that
    // the match hands out army 6, the one used in the arena, and not campaign army 1.
    EXPECT_EQ(match.textOf("armyInfo").substr(0, 4), "6[A]");

    // Both fight with the training army, which draws against itself.
    const std::string draw =
        a.auth() + "&enemy_id=" + std::to_string(b.userId) + "&fight_result=3&fight_type=1";
    // The identical request is sent twice. The first report uses up the match, so the second is
    // refused, and the counters read below must show one draw, not two.
    EXPECT_FALSE(game("reportPvpResult.php", draw).contains("error_msg"));
    EXPECT_TRUE(game("reportPvpResult.php", draw).contains("error_msg"));
    info = game("getPvpInfo.php", a.auth());
    EXPECT_EQ(info.textOf("total_wins"), "0");
    EXPECT_EQ(info.textOf("total_faileds"), "0");
    EXPECT_EQ(info.textOf("total_draps"), "1");
    EXPECT_EQ(info.textOf("arena_result"), "0");

    // The draw used up the earlier match, so a new one is needed before a defeat can be reported.
    // Neither answer is checked here; the counters and the bar, going from 0 to -1, show that the
    // defeat was taken.
    game("matchingPvp.php", a.auth());
    game("reportPvpResult.php",
         a.auth() + "&enemy_id=" + std::to_string(b.userId) + "&fight_result=2&fight_type=1");
    info = game("getPvpInfo.php", a.auth());
    EXPECT_EQ(info.textOf("total_faileds"), "1");
    EXPECT_EQ(info.textOf("arena_result"), "-1");
    // Friend fights and others' armies need a friendship.
    EXPECT_TRUE(game("reportPvpResult.php",
                     a.auth() + "&enemy_id=" + std::to_string(b.userId) + "&fight_result=1&fight_type=2")
                    .contains("error_msg"));
    EXPECT_TRUE(
        game("getOthersArmyInfo.php", a.auth() + "&army_user_id=" + std::to_string(b.userId) + "&army_id=1")
            .contains("error_msg"));
}

TEST_F(GameScriptsTest, FriendsInviteAcceptSeeArmiesAndPart) {
    Session a = login("max");
    Session b = login("ned");
    ASSERT_TRUE(game("createName.php", a.auth() + "&nick_name=Max").contains("success_msg"));
    ASSERT_TRUE(game("createName.php", b.auth() + "&nick_name=Ned").contains("success_msg"));
    // Three invitations that must fail: to a name nobody has, to the player himself, and, after
    // the valid one, to a player whose answer is still pending.
    EXPECT_TRUE(game("appendFriend.php", a.auth() + "&nick_name=Nobody").contains("error_msg"));
    EXPECT_TRUE(game("appendFriend.php", a.auth() + "&nick_name=Max").contains("error_msg"));
    ASSERT_TRUE(game("appendFriend.php", a.auth() + "&nick_name=Ned").contains("success_msg"));
    EXPECT_TRUE(game("appendFriend.php", a.auth() + "&nick_name=Ned").contains("error_msg"));

    engine::PlistValue requests = game("friendRequestList.php", b.auth()).get("requestFriendList");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.at(0).textOf("user_id"), std::to_string(a.userId));
    EXPECT_EQ(requests.at(0).textOf("nick_name"), "Max");
    const std::string agree = b.auth() + "&friend_id=" + std::to_string(a.userId) + "&agree=1";
    ASSERT_TRUE(game("agreeFriendRequest.php", agree).contains("success_msg"));
    // Accepting removes the request, so the same answer sent again finds nothing to agree to.
    EXPECT_TRUE(game("agreeFriendRequest.php", agree).contains("error_msg"));
    EXPECT_EQ(game("friendRequestList.php", b.auth()).get("requestFriendList").size(), 0u);

    // One acceptance must make the friendship on both sides, so each player's list is read and
    // must name the other. The tuples hold copies of the sessions, which works because no new
    // login replaces a token in this test.
    for (const auto& [me, other, name] : {std::tuple{a, b, "Ned"}, std::tuple{b, a, "Max"}}) {
        engine::PlistValue friends = game("friendList.php", me.auth()).get("friendList");
        ASSERT_EQ(friends.size(), 1u);
        EXPECT_EQ(friends.at(0).textOf("user_id"), std::to_string(other.userId));
        EXPECT_EQ(friends.at(0).textOf("nick_name"), name);
    }
    engine::PlistValue army =
        game("getOthersArmyInfo.php", a.auth() + "&army_user_id=" + std::to_string(b.userId) + "&army_id=1");
    EXPECT_EQ(army.textOf("army_info").substr(0, 8), "1[A]308[");
    // Fight type 2 is a friend fight. Unlike an arena report it needs no matchingPvp.php call
    // first, only the friendship. Result 3 fits the battle, as two training armies draw.
    EXPECT_FALSE(game("reportPvpResult.php",
                      a.auth() + "&enemy_id=" + std::to_string(b.userId) + "&fight_result=3&fight_type=2")
                     .contains("error_msg"));

    // The inviter hears of the acceptance by mail, after the welcome mail, newest first.
    engine::PlistValue mails =
        game("mailList.php", a.auth() + "&items_of_page=10&current_page=1").get("mailList");
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails.at(0).textOf("user_id"), std::to_string(b.userId));
    EXPECT_EQ(mails.at(0).textOf("nick_name"), "Ned");
    EXPECT_EQ(mails.at(0).textOf("mail_content"), "Ned accepted your invitation.");
    // A fixed time can be expected only because the server runs on the fixture's clock and not on
    // the real one.
    EXPECT_EQ(mails.at(0).textOf("send_date"), "2023-11-14 22:13");
    EXPECT_EQ(mails.at(1).textOf("user_id"), "0");
    EXPECT_GT(std::atoi(mails.at(0).textOf("pid").c_str()), std::atoi(mails.at(1).textOf("pid").c_str()));
    // Pages count from 1: with two mails and one to a page, page 2 holds the older one.
    EXPECT_EQ(game("mailList.php", a.auth() + "&items_of_page=1&current_page=2").get("mailList").size(), 1u);

    // The invited player ends the friendship, and it vanishes from the inviter's list too. A
    // second deletion has nothing left to remove and is refused.
    ASSERT_TRUE(game("deleteFriend.php", b.auth() + "&friend_id=" + std::to_string(a.userId))
                    .contains("success_msg"));
    EXPECT_EQ(game("friendList.php", a.auth()).get("friendList").size(), 0u);
    EXPECT_TRUE(
        game("deleteFriend.php", b.auth() + "&friend_id=" + std::to_string(a.userId)).contains("error_msg"));
}

TEST_F(GameScriptsTest, TheShopSellsForItsPriceAndAddsThePiecesReceived) {
    Session s = login("oz");
    engine::PlistValue list = game("packageList.php", s.auth());
    engine::PlistValue singles = list.get("single_package_list");
    engine::PlistValue packs = list.get("package_list");
    ASSERT_EQ(singles.size(), 7u);
    ASSERT_EQ(packs.size(), 3u);
    // The list index starts at 0 and the package ids at 1, so entry 1 is package 2, the one bought
    // below for 150 gold.
    EXPECT_EQ(singles.at(1).textOf("package_id"), "2");
    EXPECT_EQ(singles.at(1).textOf("card_id"), "2041");
    EXPECT_EQ(singles.at(1).textOf("cost_type"), "1");
    EXPECT_EQ(singles.at(1).textOf("price"), "150");
    EXPECT_EQ(singles.at(1).textOf("count"), "2");
    EXPECT_EQ(packs.at(1).textOf("white_cnt"), "6");
    EXPECT_EQ(packs.at(1).textOf("violet_cnt"), "0");

    std::map<int, int> before = owned(s);
    engine::PlistValue bought = game("buyCard.php", s.auth() + "&package_type=2");
    ASSERT_EQ(bought.get("card_list").size(), 1u);
    EXPECT_EQ(bought.get("card_list").at(0).textOf("card_id"), "2041");
    EXPECT_EQ(bought.get("card_list").at(0).textOf("count"), "2");
    EXPECT_EQ(owned(s)[2041], before[2041] + 2);

    // A pack of 6 + 3 + 1 pieces, paid in gold: 2000 - 150 - 3000 is short.
    EXPECT_TRUE(game("buyCard.php", s.auth() + "&package_type=102").contains("error_msg"));
    engine::PlistValue pack = game("buyCard.php", s.auth() + "&package_type=101");
    int pieces = 0;
    // Adds up the counts, not the entries, because one entry can stand for several pieces, as the
    // single package's entry with count 2 does.
    for (const auto& card : pack.get("card_list").elements())
        pieces += std::atoi(card.textOf("count").c_str());
    EXPECT_EQ(pieces, 5);
    // 850 gold is left, which also shows that the refused pack took nothing. The call renews the
    // token in s for the request after it.
    EXPECT_EQ(golds(s), 2000 - 150 - 1000);
    EXPECT_TRUE(game("buyCard.php", s.auth() + "&package_type=55").contains("error_msg"));
}

TEST_F(GameScriptsTest, AGiftCodeGivesItsDiamondsOncePerPlayer) {
    Session s = login("pat");
    engine::PlistValue gift = game("exchangeCode.php", s.auth() + "&code=welcome");
    EXPECT_EQ(gift.textOf("giveMoney"), "100");
    // The code was first sent in small letters, so this refusal also shows that case makes no
    // second code of it.
    EXPECT_TRUE(game("exchangeCode.php", s.auth() + "&code=WELCOME").contains("error_msg"));
    EXPECT_TRUE(game("exchangeCode.php", s.auth() + "&code=NOPE").contains("error_msg"));
    // The player starts with 100 diamonds, and the gift adds 100. Diamonds are in "money", apart
    // from "golds", so the golds helper cannot be used.
    EXPECT_EQ(
        number(game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=secret"), "money"),
        200);
    Session other = login("quin");
    EXPECT_EQ(game("exchangeCode.php", other.auth() + "&code=WELCOME").textOf("giveMoney"), "100");
}

TEST_F(GameScriptsTest, APaymentIsCreditedOnceAfterTheChannelConfirmsIt) {
    Session s = login("rae");
    const std::string order =
        post(true, "getOrderId.php", "user_id=" + std::to_string(s.userId)).textOf("order_id");
    ASSERT_EQ(order.size(), 32u);
    // Asking before the payment is confirmed answers 0 and leaves the order open, so the game can
    // keep asking until the notice arrives.
    EXPECT_EQ(game("syncPayment.php", "order_id=" + order).textOf("get_gold"), "0");

    httplib::Client channel("127.0.0.1", servers_->accountPort());
    auto notice = [&](const std::string& secret) {
        auto res = channel.Post(server::LocalServers::kPaymentNotifyPath,
                                "order_id=" + order + "&amount=60&secret=" + secret,
                                "application/x-www-form-urlencoded");
        // Without a response the result is an empty array, which has neither message, so the
        // expectations below fail instead of reading a missing body.
        return res ? engine::PlistReader::parse(res->body) : engine::PlistValue::array();
    };
    EXPECT_TRUE(notice("guess").contains("error_msg"));
    EXPECT_EQ(game("syncPayment.php", "order_id=" + order).textOf("get_gold"), "0");
    EXPECT_TRUE(notice("channel-notice").contains("success_msg"));
    // The first request after the confirmation hands over the 60 and closes the order; the next
    // one is refused, so nothing is credited twice.
    EXPECT_EQ(game("syncPayment.php", "order_id=" + order).textOf("get_gold"), "60");
    EXPECT_TRUE(game("syncPayment.php", "order_id=" + order).contains("error_msg"));
    // Despite its name, get_gold is credited to "money": 100 at the start plus 60 paid makes 160.
    EXPECT_EQ(
        number(game("login.php", "user_id=" + std::to_string(s.userId) + "&user_password=secret"), "money"),
        160);
    EXPECT_TRUE(game("syncPayment.php", "order_id=unknown").contains("error_msg"));
    EXPECT_TRUE(post(true, "getOrderId.php", "user_id=4242").contains("error_msg"));
}
