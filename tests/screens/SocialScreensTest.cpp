// The arena, line-up, friend, mail and shop screens against a stand-in game server: what each
// answer shows, and that a refusal (the server's text) or no answer ("ID_MSG_NET_ERR") shows its
// message and leaves the player's state and the lists as they were.
#include "ScreensFixture.h"
#include "app/SceneManager.h"
#include "battle/BattleGlobal.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "screens/CompetitiveScene.h"
#include "screens/EmailScene.h"
#include "screens/FriendList.h"
#include "screens/FriendScene.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/LineupLayer.h"
#include "screens/PackageInfoLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/ShopScene.h"

namespace {

// Searches depth first: the node itself, then each child's subtree in order, so the first match in
// tree order wins and nullptr means there is none. The start node must not be null, since its
// children are read without a check.
template <class T>
T* findIn(engine::Node* node) {
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (engine::Node* child : node->getChildren())
        if (T* t = findIn<T>(child)) return t;
    return nullptr;
}

// Texts come out in tree order, a window before anything below it, and tests that expect two
// messages rely on that order. A window that is already closing is left out, so a message on its
// way out does not count as shown.
void collectPopups(engine::Node* node, std::vector<std::string>& out) {
    if (auto* w = dynamic_cast<GeneralPopWindowLayer*>(node); w && !w->isClosing())
        if (auto* info = dynamic_cast<engine::Text*>(w->getWidgetByName("Label_Info")))
            out.push_back(info->getString());
    // The search also goes on below a window that matched, so a message attached to another window
    // is found too.
    for (engine::Node* child : node->getChildren()) collectPopups(child, out);
}

std::string shown(engine::Widget* root, const char* name) {
    engine::Widget* w = root ? root->findWidget(name) : nullptr;
    if (auto* t = dynamic_cast<engine::Text*>(w)) return t->getString();
    if (auto* a = dynamic_cast<engine::TextAtlas*>(w)) return a->getString();
    return "<none>";
}

// Each entry is the finished inside of one dict, normally several kv() strings joined together. An
// empty vector still gives the key with an empty array.
std::string dicts(const std::string& key, const std::vector<std::string>& entries) {
    std::string s = "<key>" + key + "</key><array>";
    for (const std::string& e : entries) s += "<dict>" + e + "</dict>";
    return s + "</array>";
}

// Nothing is escaped, so neither argument may contain markup characters such as < or &.
std::string kv(const std::string& k, const std::string& v) {
    return "<key>" + k + "</key><string>" + v + "</string>";
}

const std::string kRefusal = kv("error_msg", "The arena is closed for repairs.");

}  // namespace

// The helpers work on the inherited scene member: addScreen() attaches to it and popups() searches
// it. A test that switches to another scene has to assign that member as well, or both keep using
// the old one.
class SocialScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The registries in the order the game builds them, as the loading screen does: the
        // equipment names of the shop and the armies of the line-up read them.
        DataPool::instance().prepareGameData();
        startServer();
        // BattleGlobal is shared by the whole process, so an opponent left by one test, such as 77
        // from the match test, would still be there in the next. Tests of a failed match expect to
        // find -1.
        BattleGlobal::instance().enemyPlayerId = -1;
    }
    std::vector<std::string> popups() const {
        std::vector<std::string> out;
        collectPopups(scene, out);
        return out;
    }
    // The two steps come first so that a tap or a new screen can start its request; with nothing
    // in flight yet the wait would end at once. The last thirty let the answer take effect. A
    // timeout ends only this helper, not the calling test, because ASSERT returns from the
    // function it stands in.
    void settle() {
        step(2);
        ASSERT_TRUE(waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; }));
        step(30);
    }
    // Settling here means the screen's first request is already over on return, so its answer has
    // to be registered before the call.
    template <class T>
    T* addScreen(T* screen) {
        scene->addChild(screen);
        settle();
        return screen;
    }
    // Points the game server at a port nobody listens on: requests get no answer.
    void serverGone() {
        ServerSettings::instance().setGameUrl(
            "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/quorvgameserver/htdocs/");
    }
    // Undoes serverGone(), which otherwise holds for each later request of the same test.
    void serverBack() { ServerSettings::instance().setGameUrl(http.base("/quorvgameserver/htdocs/")); }
    // Hands the touch straight to the widget at its own centre instead of routing it through the
    // scene; a 100 by 40 widget is touched at (50, 20) of its own space. A null widget ends only
    // this helper, and the test goes on.
    static void tap(engine::Widget* w) {
        ASSERT_NE(w, nullptr);
        const engine::Vec2 centre = w->convertToWorldSpace(
            engine::Vec2(w->getContentSize().width / 2, w->getContentSize().height / 2));
        w->touchBegan(centre);
        w->touchEnded(centre);
    }
    static std::string msg(const char* id) { return KV_TextFactory::GetMsg(id); }
};

TEST_F(SocialScreensTest, TheArenaShowsLevelsAndBarsAsTheRecordSays) {
    EXPECT_EQ(CompetitiveScene::nextLevel(0), 1);
    // The next level is one higher but stops at 21, so 25 gives 21. The previous level is one
    // lower but never below 1, and it has no upper limit, so 25 gives 24.
    const struct {
        int level, next, previous;
    } levels[] = {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {19, 20, 18}, {20, 21, 19}, {25, 21, 24}};
    for (const auto& l : levels) {
        EXPECT_EQ(CompetitiveScene::nextLevel(l.level), l.next) << l.level;
        EXPECT_EQ(CompetitiveScene::previousLevel(l.level), l.previous) << l.level;
    }
    // The sign of the result picks the bar and each point fills ten percent: -3 fills the left to
    // 30, 4 fills the right to 40, and 0 leaves both empty.
    const struct { int result, left, right; } bars[] = {{-3, 30, 0}, {4, 0, 40}, {0, 0, 0}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.result);
        answer("getPvpInfo.php",
               plist(kv("arena_level", "3") + kv("total_wins", "7") + kv("total_faileds", "2") +
                     kv("total_draps", "1") + kv("arena_result", std::to_string(b.result))));
        CompetitiveScene* arena = addScreen(CompetitiveScene::create());
        engine::Widget* root = arena->getRoot();
        // The left label holds the next level and the right one the previous, so level 3 shows 4
        // and 2 around it.
        EXPECT_EQ(shown(root, "AtlasLabel_LeftLevel"), "4");
        EXPECT_EQ(shown(root, "AtlasLabel_RightLevel"), "2");
        EXPECT_EQ(shown(root, "AtlasLabel_Middle"), "3");
        EXPECT_EQ(shown(root, "AtlasLabel_WinCount"), "7");
        EXPECT_EQ(shown(root, "AtlasLabel_LoseCount"), "2");
        EXPECT_EQ(shown(root, "AtlasLabel_DogfallCount"), "1");
        EXPECT_TRUE(root->findWidget("AtlasLabel_WinCount")->isVisible());
        EXPECT_EQ(dynamic_cast<engine::LoadingBar*>(root->findWidget("LeftProgress_Value"))->getPercent(),
                  b.left);
        EXPECT_EQ(dynamic_cast<engine::LoadingBar*>(root->findWidget("RightProgress_Value"))->getPercent(),
                  b.right);
        // The reply carries no name, so this one has to come from player data set up before the
        // request.
        EXPECT_EQ(shown(root, "Label_LeftName"), "Ann");
        // All three rounds share one scene, so each arena is taken out before the next is added.
        arena->removeFromParent();
    }
}

TEST_F(SocialScreensTest, AnArenaThatCannotAnswerShowsWhyAndLeadsBackToTheMenu) {
    answer("getPvpInfo.php", plist(kRefusal));
    CompetitiveScene* arena = addScreen(CompetitiveScene::create());
    EXPECT_EQ(popups(), std::vector<std::string>{"The arena is closed for repairs."});
    EXPECT_FALSE(arena->getRoot()->findWidget("AtlasLabel_WinCount")->isVisible());
    // The tap lands while the message is showing and has to lead to the main menu, which the scene
    // id confirms.
    ASSERT_TRUE(play("tap 568 320"));
    step(30);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_MainMenuScene);

    serverGone();
    // The first half has moved on to the menu, so the second needs a fresh running scene. The
    // member is reassigned because addScreen() and popups() read it.
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    addScreen(CompetitiveScene::create());
    EXPECT_EQ(popups(), std::vector<std::string>{msg("ID_MSG_NET_ERR")});
}

TEST_F(SocialScreensTest, AFailedMatchKeepsTheMatchButtonAndNoOpponent) {
    answer("getPvpInfo.php", plist(kv("arena_level", "1")));
    CompetitiveScene* arena = addScreen(CompetitiveScene::create());
    auto* button = dynamic_cast<engine::Button*>(arena->getRoot()->findWidget("Button_MatchOrFight"));
    // The refusal has to come first: once serverGone() is called, no answer arrives until
    // serverBack(), which follows the loop.
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        if (gone)
            serverGone();
        else
            answer("matchingPvp.php", plist(kv("error_msg", "Nobody is free.")));
        tap(button);
        settle();
        EXPECT_EQ(popups(), std::vector<std::string>{gone ? msg("ID_MSG_NET_ERR") : "Nobody is free."});
        EXPECT_EQ(button->getNormalTexture(), "CompetitiveUI/btn_match.png");
        EXPECT_FALSE(arena->getRoot()->findWidget("Label_RightName")->isVisible());
        EXPECT_EQ(BattleGlobal::instance().enemyPlayerId, -1);
        EXPECT_EQ(arena->getOpponentArmyText(), "");
        // A message left over from the refusal would appear as a second entry in the next round's
        // list.
        for (auto* w : layersOf<GeneralPopWindowLayer>(arena)) w->removeFromParent();
    }
    // An answer makes it the fight button against the opponent named.
    serverBack();
    answer("matchingPvp.php", plist(kv("nick_name", "Dora") + kv("arena_level", "5") +
                                    kv("armyInfo", "6[A]x") + kv("player_id", "77")));
    tap(button);
    settle();
    EXPECT_EQ(button->getNormalTexture(), "CompetitiveUI/btn_fight.png");
    EXPECT_EQ(shown(arena->getRoot(), "Label_RightName"), "Dora");
    EXPECT_EQ(shown(arena->getRoot(), "AtlasLabel_RightLv"), "5");
    EXPECT_EQ(BattleGlobal::instance().enemyPlayerId, 77);
}

TEST_F(SocialScreensTest, FriendListsShowTheirRowsAndFailuresLeaveThemEmpty) {
    answer("friendList.php", plist(dicts("friendList", {kv("user_id", "5") + kv("nick_name", "Bo"),
                                                        kv("user_id", "9") + kv("nick_name", "Cy")})));
    FriendScene* friends = addScreen(FriendScene::create());
    // Friends and requests share this one list view, so the pointer stays valid across
    // toggleChange() while the rows are replaced.
    engine::ListView* list = friends->getFriendList()->getListView();
    ASSERT_EQ(list->getItems().size(), 2u);
    // A row's tag is the user_id of its friend, and its delete button carries the same number.
    EXPECT_EQ(list->getItems()[1]->getTag(), 9);
    EXPECT_EQ(shown(list->getItems()[1], "Label_Name"), "Cy");
    EXPECT_EQ(list->getItems()[1]->findWidget("Button_Delete")->getTag(), 9);

    // Three requests make two rows; the second row's right half stays hidden.
    answer("friendRequestList.php",
           plist(dicts("requestFriendList",
                       {kv("user_id", "1") + kv("nick_name", "A"), kv("user_id", "2") + kv("nick_name", "B"),
                        kv("user_id", "3") + kv("nick_name", "C")})));
    friends->toggleChange(false);
    settle();
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_TRUE(list->getItems()[0]->findWidget("Image_RightBg")->isVisible());
    EXPECT_FALSE(list->getItems()[1]->findWidget("Image_RightBg")->isVisible());
    // The search starts at the left half so that it cannot return a button of the hidden right
    // half.
    EXPECT_EQ(list->getItems()[1]->findWidget("Image_LeftBg")->findWidget("Button_Agree")->getTag(), 3);

    // A refused acceptance shows the server's text and keeps the list.
    answer("agreeFriendRequest.php", plist(kv("error_msg", "There is no such invitation.")));
    // Searching from the whole row yields the left half's button, as the friend_id of 1 sent below
    // confirms.
    tap(list->getItems()[0]->findWidget("Button_Agree"));
    settle();
    EXPECT_EQ(popups(), std::vector<std::string>{"There is no such invitation."});
    EXPECT_EQ(seenField("friend_id"), "1");
    EXPECT_EQ(seenField("agree"), "1");
    EXPECT_EQ(list->getItems().size(), 2u);
    for (auto* w : layersOf<GeneralPopWindowLayer>(friends->getFriendList())) w->removeFromParent();

    // A refused request list is silent; a refused friend list speaks; both stay empty.
    answer("friendRequestList.php", plist(kv("error_msg", "busy")));
    // Choosing the list that is already showing asks the server again, and the two earlier rows
    // must not survive the refusal.
    friends->toggleChange(false);
    settle();
    EXPECT_EQ(list->getItems().size(), 0u);
    EXPECT_EQ(popups(), std::vector<std::string>{});
    answer("friendList.php", plist(kv("error_msg", "Friends are resting.")));
    friends->toggleChange(true);
    settle();
    EXPECT_EQ(list->getItems().size(), 0u);
    EXPECT_EQ(popups(), std::vector<std::string>{"Friends are resting."});
}

TEST_F(SocialScreensTest, DeletingAFriendAsksFirstAndRemovesOnlyThatLine) {
    answer("friendList.php", plist(dicts("friendList", {kv("user_id", "5") + kv("nick_name", "Bo"),
                                                        kv("user_id", "9") + kv("nick_name", "Cy")})));
    FriendScene* friends = addScreen(FriendScene::create());
    engine::ListView* list = friends->getFriendList()->getListView();
    ASSERT_EQ(list->getItems().size(), 2u);
    // Looked up afresh on each call because the window comes and goes. Unlike popups() it also
    // finds a window that is still closing, so nullptr means the window has really left the tree.
    auto question = [&] { return findIn<GeneralPopWindowLayer>(friends); };

    // Cancelled: nothing sent, the friend stays.
    tap(list->getItems()[0]->findWidget("Button_Delete"));
    // No request has been made yet, so there is nothing for settle() to wait for.
    step(25);
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(popups(), std::vector<std::string>{msg("你确定吗?")});
    tap(question()->getWidgetByName("Button_Cancel"));
    step(30);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);

    // Refused: the line stays and the server's text shows over the question, which stays open.
    answer("deleteFriend.php", plist(kv("error_msg", "This player is not your friend.")));
    tap(list->getItems()[0]->findWidget("Button_Delete"));
    step(25);
    tap(question()->getWidgetByName("Button_Confirm"));
    settle();
    EXPECT_EQ(seenField("friend_id"), "5");
    EXPECT_EQ(popups(), (std::vector<std::string>{msg("你确定吗?"), "This player is not your friend."}));
    EXPECT_EQ(list->getItems().size(), 2u);
    // Both windows have to go, or question() would find the old one, which asks about the other
    // friend.
    for (auto* w : layersOf<GeneralPopWindowLayer>(friends)) w->removeFromParent();

    // Deleted: exactly that line goes.
    answer("deleteFriend.php", plist(kv("success_msg", "The friend is removed.")));
    tap(list->getItems()[1]->findWidget("Button_Delete"));
    step(25);
    tap(question()->getWidgetByName("Button_Confirm"));
    settle();
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItems()[0]->getTag(), 5);

    // The message button is not open yet.
    tap(list->getItems()[0]->findWidget("Button_Message"));
    step(25);
    EXPECT_EQ(popups(), std::vector<std::string>{msg("ID_MSG_FUNCTION_NOT_OPEN")});
}

TEST_F(SocialScreensTest, TheLineupAsksForTheChosenArmiesAndStaysOpenOnFailure) {
    // The progress loaded here receives the selected army checked below, and the list of requested
    // armies is emptied so that army 3 can only be marked by this test.
    DataPool::instance().loadGameProgress();
    DataPool::instance().armyRequested = {};
    // Both sides start at 1, so the later 3 and 2 can only come from the touches.
    BattleGlobal::instance().myArmyNumber = 1;
    BattleGlobal::instance().otherArmyNumber = 1;
    LineupLayer* lineup = LineupLayer::create(44);
    scene->addChild(lineup);
    step(40);
    // A choice is taken when the finger touches the button.
    engine::Widget* mine3 = lineup->getWidgetByName("Panel_Me")->findWidget("Button_Three");
    engine::Widget* theirs2 = lineup->getWidgetByName("Panel_Other")->findWidget("Button_Two");
    // The touch is begun and then cancelled, never ended, which shows that the choice does not
    // wait for the release.
    mine3->touchBegan(mine3->convertToWorldSpace(engine::Vec2(55, 55)));
    EXPECT_EQ(BattleGlobal::instance().myArmyNumber, 3);
    mine3->touchCancelled();
    theirs2->touchBegan(theirs2->convertToWorldSpace(engine::Vec2(55, 55)));
    theirs2->touchCancelled();
    EXPECT_EQ(BattleGlobal::instance().otherArmyNumber, 2);
    EXPECT_EQ(dynamic_cast<engine::Button*>(mine3)->getNormalTexture(), "LineupUI/btn_3_selected.png");

    // One request succeeds and the other is refused: the player's own army 3 is still taken over,
    // but no battle starts without the opponent's.
    answer("getArmyInfo.php", plist(kv("3", "3[A]Army Three[A]1000[A]0[A]0[A]0[A]")));
    answer("getOthersArmyInfo.php", plist(kv("error_msg", "You can only see the armies of your friends.")));
    tap(lineup->getWidgetByName("Button_Sure"));
    settle();
    EXPECT_EQ(seenField("army_user_id"), "44");
    EXPECT_EQ(seenField("army_id"), "2");
    EXPECT_TRUE(DataPool::instance().isArmyRequested(3));
    EXPECT_EQ(DataPool::instance().gameProgress->currentSelectedArmy, 3);
    EXPECT_EQ(popups(), std::vector<std::string>{"You can only see the armies of your friends."});
    EXPECT_EQ(lineup->getParent(), scene);  // still open, no battle
    EXPECT_EQ(engine::Director::instance().getRunningScene(), scene);
    // DataPool outlives the test, so the progress loaded above is dropped again.
    DataPool::instance().gameProgress = nullptr;
}

TEST_F(SocialScreensTest, TheMailScreenShowsTheFirstTenMailsAsSent) {
    std::vector<std::string> mails;
    // Twelve mails exceed the page of ten, so the screen itself has to cut the list. The remainder
    // keeps the minute to one digit: mail 10 gets 10:00 and mail 11 gets 10:01.
    for (int i = 1; i <= 12; ++i)
        mails.push_back(kv("pid", std::to_string(100 + i)) + kv("user_id", "3") + kv("nick_name", "%s%n") +
                        kv("send_date", "2027-01-02 10:0" + std::to_string(i % 10)) +
                        kv("mail_content", "Hello " + std::to_string(i)));
    answer("mailList.php", plist(dicts("mailList", mails)));
    EmailScene* mail = addScreen(EmailScene::create());
    EXPECT_EQ(seenField("items_of_page"), "10");
    EXPECT_EQ(seenField("current_page"), "1");
    const auto lines = mail->getListView()->getItems();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0]->getTag(), 101);
    EXPECT_EQ(shown(lines[0], "Label_Sender"), "Sender : %s%n");  // never read as a format
    EXPECT_EQ(shown(lines[0], "Label_Data"), "Date : 2027-01-02 10:01");
    EXPECT_EQ(shown(lines[0], "Label_Info"), "Hello 1");
    EXPECT_FALSE(lines[0]->findWidget("Button_GetOrMessage")->isVisible());

    answer("mailList.php", plist(kv("error_msg", "The post is late.")));
    // The first mail screen is still in the scene but shows no message, so the single text found
    // belongs to this one.
    addScreen(EmailScene::create());
    EXPECT_EQ(popups(), std::vector<std::string>{"The post is late."});
}

TEST_F(SocialScreensTest, TheShopFillsItsRowsAndAFailedPurchaseChangesNothing) {
    // A cost_type of 1 means gold and 0 means diamonds, here and in the packs, as the price labels
    // and frames below show.
    auto single = [](int id, int card, int cost, int price) {
        return kv("package_id", std::to_string(id)) + kv("card_id", std::to_string(card)) +
               kv("cost_type", std::to_string(cost)) + kv("price", std::to_string(price)) + kv("count", "2");
    };
    auto pack = [](int id, int cost, int price) {
        return kv("package_id", std::to_string(id)) + kv("cost_type", std::to_string(cost)) +
               kv("price", std::to_string(price)) + kv("white_cnt", "4") + kv("green_cnt", "1") +
               kv("blue_cnt", "0") + kv("violet_cnt", "0");
    };
    answer("packageList.php",
           plist(dicts("single_package_list",
                       {single(1, 1001, 1, 300), single(2, 0, 0, 40), single(3, 2041, 1, 150)}) +
                 dicts("package_list", {pack(101, 1, 100), pack(102, 0, 50), pack(103, 1, 1000)})));
    ShopScene* shop = addScreen(ShopScene::create());
    const auto rows = shop->getListView()->getItems();
    ASSERT_EQ(rows.size(), 4u);  // two rows of single offers, two of packs
    // Takes the row and then the place in it, both from 0. Single offers fill rows 0 and 1 and
    // packs rows 2 and 3, so slot(2, 1) is pack 102.
    auto slot = [&](std::size_t row, std::size_t k) {
        return static_cast<engine::Widget*>(rows[row]->getChildren()[k]);
    };
    // The second offer has card_id 0, which names no equipment, so the placeholder picture is
    // expected.
    EXPECT_EQ(
        dynamic_cast<engine::ImageView*>(slot(0, 1)->findWidget("Image_EquipmentMark"))->getTextureFile(),
        "NULL.png");
    EXPECT_EQ(shown(slot(0, 1), "AtlasLabel_DiamondValue"), "40");
    EXPECT_FALSE(slot(0, 1)->findWidget("AtlasLabel_GoldValue")->isVisible());
    EXPECT_FALSE(slot(1, 1)->isVisible());  // an odd number of offers
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(slot(2, 0))->getTextureFile(), "ShopUI/frame_gold_1.png");
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(slot(2, 1))->getTextureFile(), "ShopUI/frame_diamond_1.png");
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(slot(3, 0))->getTextureFile(), "ShopUI/frame_gold_2.png");
    EXPECT_EQ(shown(slot(2, 0), "Label_WhiteNum"), "x 4");
    EXPECT_EQ(shown(slot(2, 0), "Label_PurpleNum"), "x 0");

    DataPool& pool = DataPool::instance();
    // Pack 102 costs 50 diamonds, exactly what the player holds, so a purchase wrongly booked on
    // failure would show at once.
    engine::Widget* buyDiamondPack = slot(2, 1)->findWidget("Button_Buy");
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        if (gone)
            serverGone();
        else
            answer("buyCard.php", plist(kv("error_msg", "Not enough diamonds.")));
        tap(buyDiamondPack);
        settle();
        EXPECT_EQ(popups(), std::vector<std::string>{gone ? msg("ID_MSG_NET_ERR") : "Not enough diamonds."});
        EXPECT_EQ(pool.golds, 300);
        // The money field holds the diamonds and golds the gold.
        EXPECT_EQ(pool.money, 50);
        EXPECT_EQ(findIn<PackageInfoLayer>(shop), nullptr);
        for (auto* w : layersOf<GeneralPopWindowLayer>(shop)) w->removeFromParent();
    }

    // Seven pieces for 50 diamonds: the diamonds only go down; a full row of five and one of two.
    serverBack();
    std::vector<std::string> cards;
    for (int id : {1001, 2041, 2048, 3112, 4151, 5221, 1035})
        cards.push_back(kv("card_id", std::to_string(id)) + kv("count", "1"));
    answer("buyCard.php", plist(dicts("card_list", cards)));
    tap(buyDiamondPack);
    settle();
    EXPECT_EQ(seenField("package_type"), "102");
    EXPECT_EQ(pool.money, 0);
    EXPECT_EQ(pool.golds, 300);
    // The top bar takes up the new amount on a later step, not at the moment of purchase.
    step(1);
    // The label is both the root and the name looked for, which works because findWidget() also
    // matches the widget it starts from.
    EXPECT_EQ(shown(findIn<PublicTopLayer>(shop)->getWidgetByName("Label_Diamond"), "Label_Diamond"), "0");
    PackageInfoLayer* result = findIn<PackageInfoLayer>(shop);
    ASSERT_NE(result, nullptr);
    const auto lines = result->getListView()->getItems();
    ASSERT_EQ(lines.size(), 2u);
    int visible = 0;
    // Unused places stay in the row as hidden children, so the visible ones are counted rather
    // than the children.
    for (engine::Node* s : lines[1]->getChildren()) visible += s->isVisible();
    EXPECT_EQ(visible, 2);
    // With five to a row, the second place of the second row is the seventh piece, the last id in
    // the answer.
    EXPECT_EQ(lines[1]->getChildren()[1]->getTag(), 1035);
}
