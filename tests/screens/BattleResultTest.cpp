// The three result screens against a stand-in game server on 127.0.0.1: the report each sends, what
// it credits on each answer, and where closing it goes.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "app/KV_TextFactory.h"
#include "app/SceneManager.h"
#include "battle/BattleGlobal.h"
#include "definitions/ModelCampaignEnum.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "screens/DogfallLayer.h"
#include "screens/GeneralPopWindowLayer.h"
#include "screens/LoseLayer.h"
#include "screens/WinLayer.h"

namespace {

// Each test puts the campaign progress or the fight mode in place, scripts one server answer,
// creates a result screen through shown() and then compares the recorded request fields, the gold
// and items in DataPool, and the widgets on the panel. The screens are created without arguments,
// so what they report comes from shared state such as BattleGlobal and DataPool, which must be set
// before shown() is called. Credits add up within a test, so later expectations build on earlier
// steps. A screen is usually removed before the next one is created.
class BattleResultTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        DataPool& pool = DataPool::instance();
        pool.prepareGameData();
        pool.loadGameProgress();
        pool.armyRequested.fill(false);
        // The campaign reports are expected to carry this number back as record_id.
        pool.fightRecordId = 77;
        startServer();
        // Campaign stage 1-1 is the starting point; a test that needs another mode or stage
        // overwrites it before creating its screen.
        BattleGlobal::instance().fightMode = BattleGlobal::FIGHT_CAMPAIGN;
        standOn(true, 1, 1);
    }
    // BattleGlobal is a singleton that outlives the test, so the battle is ended here, before the
    // base fixture is taken down, to keep its mode and pause flag from reaching the next test.
    void TearDown() override {
        BattleGlobal::instance().AfterEndGame();
        ScreensTest::TearDown();
    }
    // Writes the chapter and stage only into the pair belonging to the chosen line; the other line
    // keeps its values. Both numbers count from 1.
    void standOn(bool mainLine, int chapter, int stage) {
        MetaCampaignProgress& p = *DataPool::instance().gameProgress->GetCampaignProgress();
        p.mainLineSelected = mainLine;
        (mainLine ? p.mainChapter : p.branchChapter) = chapter;
        (mainLine ? p.mainStage : p.branchStage) = stage;
    }
    // The screen on the running scene, once the server's answer has been handled.
    template <class T>
    T* shown(const std::string& script, const std::string& document) {
        // The answer is scripted before the screen exists, so it is ready whenever the screen
        // sends its report.
        answer(script, document);
        T* screen = T::create();
        if (!screen) return nullptr;
        scene->addChild(screen, GeneralPopWindowLayer::WINDOW_Z_ORDER);
        // A wait that runs out gives nullptr, as a failed create() does, so callers check for null
        // before they use the screen.
        if (!waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; })) return nullptr;
        // These frames leave the panel time to finish its drop; the tests then expect it near y =
        // 320.
        step(40);
        return screen;
    }
    std::string text(engine::Widget* root, const char* name) {
        engine::Widget* w = root ? root->findWidget(name) : nullptr;
        if (auto* a = dynamic_cast<engine::TextAtlas*>(w)) return a->getString();
        if (auto* t = dynamic_cast<engine::Text*>(w)) return t->getString();
        return "<none>";
    }
    // Asks about the whole tree, so a widget under a hidden parent counts as hidden. A null root
    // or an unknown name also gives false.
    static bool visible(engine::Widget* root, const char* name) {
        engine::Widget* w = root ? root->findWidget(name) : nullptr;
        return w && w->isVisibleInTree();
    }
    // The id must be one that GetItem finds, since its result is dereferenced at once.
    int quantity(int definitionId) {
        return DataPool::instance().gameProgress->GetCollection()->GetItem(definitionId)->quantity;
    }
    // The line flag comes first here but last in GetSection.
    ModelCampaignSection* section(bool isMain, int c, int s) {
        return ModelCampaignEnum::CAMPAIGN_INFO->GetSection(c, s, isMain);
    }
};

// The expected process values fit a count that runs on through the main chapters at eight stages
// each: chapter 3 stage 2 gives 2 x 8 + 2 = 18, and chapter 2 stage 1 gives 8 + 1 = 9. The branch
// row instead names its act as 1000 + 2 and sends the plain stage number, 5.
TEST_F(BattleResultTest, EachScreenReportsItsResultForTheStageFought) {
    struct Case {
        const char* what;
        int result;
        bool mainLine;
        int chapter, stage;
        const char* actId;
        const char* process;
    };
    const Case cases[] = {
        {"victory, main chapter 3 stage 2", 1, true, 3, 2, "1", "18"},
        {"defeat, main chapter 2 stage 1", 2, true, 2, 1, "1", "9"},
        {"draw, branch act 2 stage 5", 3, false, 2, 5, "1002", "5"},
    };
    for (const Case& c : cases) {
        standOn(c.mainLine, c.chapter, c.stage);
        const std::string ok = plist("");
        engine::Node* screen = nullptr;
        // Result codes are 1 for a win, 2 for a defeat and 3 for a draw; each picks the screen
        // class that must report it.
        if (c.result == 1)
            screen =
                shown<WinLayer>("updateStageProcess.php", plist("<key>is_first</key><string>0</string>"));
        if (c.result == 2) screen = shown<LoseLayer>("updateStageProcess.php", ok);
        if (c.result == 3) screen = shown<DogfallLayer>("updateStageProcess.php", ok);
        ASSERT_NE(screen, nullptr) << c.what;
        EXPECT_EQ(seenField("user_id"), "42") << c.what;
        EXPECT_EQ(seenField("cur_token"), "tok") << c.what;
        EXPECT_EQ(seenField("act_id"), c.actId) << c.what;
        EXPECT_EQ(seenField("process"), c.process) << c.what;
        EXPECT_EQ(seenField("fight_result"), std::to_string(c.result)) << c.what;
        EXPECT_EQ(seenField("record_id"), "77") << c.what;
        // The screen goes before the next row, so that each row looks at one result screen only.
        screen->removeFromParent();
    }
}

// The three parts share one progress and depend on their order: gold goes from 300 to 400 and then
// up by the repeat gold twice, while the cleared count of chapter 1 goes from 0 to 1 to 2 and
// stays there.
TEST_F(BattleResultTest, AFirstWinCreditsItemsOrGoldAndRecordsTheStageARepeatWinItsRepeatGold) {
    DataPool& pool = DataPool::instance();
    MetaCampaignProgress& p = *pool.gameProgress->GetCampaignProgress();
    // Stage 1-1 gives two 2041 and two 3112 for its first win.
    ModelCampaignSection* first = section(true, 1, 1);
    // The checks below rest on the shipped definitions, so a change in the data stops the test
    // here and not at a misleading later line.
    ASSERT_EQ(first->firstWinGold, 0);
    ASSERT_EQ(first->GetRewardItemCount(), 2);
    // Stock is noted beforehand and compared by difference, so the test does not depend on how
    // many the collection starts with.
    const int sword = quantity(2041), buckler = quantity(3112);
    WinLayer* win = shown<WinLayer>("updateStageProcess.php", plist("<key>is_first</key><string>1</string>"));
    ASSERT_NE(win, nullptr);
    engine::Widget* root = win->getPanel();
    EXPECT_FALSE(win->isRepeatWin);
    EXPECT_EQ(quantity(2041), sword + 2);
    EXPECT_EQ(quantity(3112), buckler + 2);
    EXPECT_EQ(pool.golds, 300);
    EXPECT_EQ(p.mainCleared[0], 1);
    EXPECT_TRUE(visible(root, "Image_GoodFrame_1"));
    EXPECT_TRUE(visible(root, "Image_GoodFrame_2"));
    // Two reward kinds fill two frames; the third must stay hidden.
    EXPECT_FALSE(visible(root, "Image_GoodFrame_3"));
    EXPECT_FALSE(visible(root, "Image_GoldFrame"));
    EXPECT_EQ(text(root, "AtlasLabel_GoodNum_1"), "2");
    auto* good = dynamic_cast<engine::ImageView*>(root->findWidget("Image_Good_1"));
    ASSERT_NE(good, nullptr);
    // The reward's picture is named after its item id.
    EXPECT_EQ(good->getTextureFile(), "2041.png");
    // The panel has dropped in.
    EXPECT_NEAR(win->getPanel()->getPositionY(), 320, 0.5);
    win->removeFromParent();

    // Stage 1-2 pays 100 gold for its first win and shows no items.
    standOn(true, 1, 2);
    ASSERT_EQ(section(true, 1, 2)->firstWinGold, 100);
    win = shown<WinLayer>("updateStageProcess.php", plist("<key>is_first</key><string>1</string>"));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(pool.golds, 400);
    EXPECT_EQ(p.mainCleared[0], 2);
    EXPECT_TRUE(visible(win->getPanel(), "Image_GoldFrame"));
    EXPECT_FALSE(visible(win->getPanel(), "Panel_Get"));
    EXPECT_EQ(text(win->getPanel(), "AtlasLabel_GoldValue"), "100");
    win->removeFromParent();

    // A repeat of stage 1-1, and an answer without is_first, pay the repeat gold and record nothing.
    standOn(true, 1, 1);
    const int repeat = section(true, 1, 1)->repeatGold;
    for (const std::string& document : {plist("<key>is_first</key><string>0</string>"), plist("")}) {
        // Read again in each round, because the round before has already raised the gold.
        const int before = pool.golds;
        win = shown<WinLayer>("updateStageProcess.php", document);
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->isRepeatWin);
        EXPECT_EQ(pool.golds, before + repeat);
        // Winning stage 1 again must not pull the count back from 2 to 1.
        EXPECT_EQ(p.mainCleared[0], 2);
        EXPECT_EQ(text(win->getPanel(), "AtlasLabel_GoldValue"), std::to_string(repeat));
        EXPECT_FALSE(visible(win->getPanel(), "Panel_Get"));
        win->removeFromParent();
    }
    EXPECT_EQ(quantity(2041), sword + 2);
}

TEST_F(BattleResultTest, AStageTheCampaignLacksEarnsAndRecordsNothing) {
    DataPool& pool = DataPool::instance();
    MetaCampaignProgress& p = *pool.gameProgress->GetCampaignProgress();
    const int chapters = ModelCampaignEnum::CAMPAIGN_INFO->GetChapterCount(true);
    // Chapter chapters + 1 has the zero-based slot mainCleared[chapters]; this makes sure the slot
    // lies inside the array before it is read below.
    ASSERT_LT(chapters, MetaCampaignProgress::MAIN_CHAPTER_CAPACITY);
    standOn(true, chapters + 1, 1);
    const int sword = quantity(2041);
    // The server does call it a first win, so only the stage's absence from the campaign can hold
    // the reward back.
    WinLayer* win = shown<WinLayer>("updateStageProcess.php", plist("<key>is_first</key><string>1</string>"));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(pool.golds, 300);
    EXPECT_EQ(quantity(2041), sword);
    EXPECT_EQ(p.mainCleared[chapters], 0);
    EXPECT_FALSE(visible(win->getPanel(), "Image_GoldFrame"));
    EXPECT_FALSE(visible(win->getPanel(), "Panel_Get"));
    EXPECT_TRUE(visible(win->getPanel(), "Button_Close"));
}

TEST_F(BattleResultTest, ARefusalOrNoAnswerCreditsNothingAndTheScreenStillCloses) {
    DataPool& pool = DataPool::instance();
    MetaCampaignProgress& p = *pool.gameProgress->GetCampaignProgress();
    const int sword = quantity(2041);
    WinLayer* win = shown<WinLayer>(
        "updateStageProcess.php", plist("<key>error_msg</key><string>This fight was not granted.</string>"));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(quantity(2041), sword);
    EXPECT_EQ(pool.golds, 300);
    EXPECT_EQ(p.mainCleared[0], 0);
    EXPECT_FALSE(visible(win->getPanel(), "Image_GoldFrame"));
    EXPECT_FALSE(visible(win->getPanel(), "Panel_Get"));
    EXPECT_NEAR(win->getPanel()->getPositionY(), 320, 0.5);
    // The search starts at the result screen, so the message window must hang beneath it.
    std::vector<GeneralPopWindowLayer*> windows = layersOf<GeneralPopWindowLayer>(win);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Text*>(windows[0]->getWidgetByName("Label_Info"))->getString(),
              "This fight was not granted.");
    win->removeFromParent();

    // With the server stopped the report gets no answer. The screen is created by hand here, since
    // shown() would script one.
    http.stop();
    LoseLayer* lose = LoseLayer::create();
    scene->addChild(lose);
    // A failed request must leave the channel idle too, otherwise this wait runs out.
    ASSERT_TRUE(waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; }));
    step(40);
    EXPECT_EQ(pool.golds, 300);
    ASSERT_EQ(layersOf<GeneralPopWindowLayer>(lose).size(), 1u);
    EXPECT_NEAR(lose->getPanel()->getPositionY(), 320, 0.5);
}

TEST_F(BattleResultTest, DefeatsAndDrawsEarnNoGoldSinceTheServerPaysNone) {
    DataPool& pool = DataPool::instance();
    // The stage does have gold to pay, so the zeros below come from the result and not from an
    // empty definition.
    ASSERT_GT(section(true, 1, 1)->repeatGold, 0);
    LoseLayer* lose = shown<LoseLayer>("updateStageProcess.php", plist(""));
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(text(lose->getPanel(), "AtlasLabel_GoldNum"), "0");
    EXPECT_FALSE(visible(lose->getPanel(), "Label_Plot"));
    EXPECT_EQ(pool.golds, 300);
    lose->removeFromParent();
    DogfallLayer* draw = shown<DogfallLayer>("updateStageProcess.php", plist(""));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(text(draw->getPanel(), "AtlasLabel_GoldNum"), "0");
    EXPECT_EQ(pool.golds, 300);
}

TEST_F(BattleResultTest, ArenaAndFriendFightsReportTheirResultAndShowOnlyTheirMessage) {
    struct Case {
        int mode, result;
        const char* fightType;
        const char* textId;
    };
    // Arena fights report fight_type 1 and friend fights 2; the result codes are those of the
    // campaign.
    const Case cases[] = {{BattleGlobal::FIGHT_ARENA, 1, "1", "ID_MSG_PVPWIN"},
                          {BattleGlobal::FIGHT_ARENA, 2, "1", "ID_MSG_PVPLOSE"},
                          {BattleGlobal::FIGHT_FRIEND, 3, "2", "ID_MSG_PVPDRAW"}};
    for (const Case& c : cases) {
        BattleGlobal::instance().fightMode = c.mode;
        BattleGlobal::instance().enemyPlayerId = 9;
        BattleResultLayer* screen = nullptr;
        if (c.result == 1) screen = shown<WinLayer>("reportPvpResult.php", plist(""));
        if (c.result == 2) screen = shown<LoseLayer>("reportPvpResult.php", plist(""));
        if (c.result == 3) screen = shown<DogfallLayer>("reportPvpResult.php", plist(""));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(seenField("enemy_id"), "9");
        EXPECT_EQ(seenField("fight_result"), std::to_string(c.result));
        EXPECT_EQ(seenField("fight_type"), c.fightType);
        // These reports must not name a campaign act; "<missing>" is what seenField gives for a
        // field that was not sent.
        EXPECT_EQ(seenField("act_id"), "<missing>");
        // The message, wrapped inside its box: the lines joined give the text back.
        std::string shownText = text(screen->getPanel(), "Label_Plot");
        std::string joined;
        // Each line break turns back into one space, so "a\nb" is compared as "a b".
        for (char ch : shownText) joined += ch == '\n' ? ' ' : ch;
        EXPECT_EQ(joined, KV_TextFactory::GetMsg(c.textId));
        EXPECT_FALSE(visible(screen->getPanel(), "AtlasLabel_GoldNum"));
        EXPECT_EQ(DataPool::instance().golds, 300);
        screen->removeFromParent();
    }
}

TEST_F(BattleResultTest, ClosingGoesBackToWhereTheFightWasChosenAndReleasesTheBattle) {
    struct Case {
        int mode;
        EnumSceneType to;
    };
    for (const Case& c : {Case{BattleGlobal::FIGHT_CAMPAIGN, en_CheckpointScene},
                          Case{BattleGlobal::FIGHT_ARENA, en_CompetitiveScene},
                          Case{BattleGlobal::FIGHT_FRIEND, en_FriendScene}}) {
        // Every round starts from the loading scene, so the scene id checked at the end cannot be
        // left over from the round before.
        SceneManager::getInstance()->changeScene(en_LoadingScene);
        step(2);
        // The scene change replaced the running scene, and shown() adds its screen to this member,
        // so it has to be fetched again.
        scene = engine::Director::instance().getRunningScene();
        BattleGlobal::instance().fightMode = c.mode;
        // Set away from its resting value, so that the check after closing proves a reset.
        BattleGlobal::instance().isPaused = true;
        WinLayer* win = shown<WinLayer>(
            c.mode == BattleGlobal::FIGHT_CAMPAIGN ? "updateStageProcess.php" : "reportPvpResult.php",
            plist("<key>is_first</key><string>0</string>"));
        ASSERT_NE(win, nullptr);
        std::string error;
        ASSERT_TRUE(play("tap Button_Close", &error)) << error;
        // The scene change gets two frames to take effect before the current scene is read.
        step(2);
        EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), c.to) << c.mode;
        // The battle's shared state is back to its resting values.
        EXPECT_FALSE(BattleGlobal::instance().isPaused);
        // Campaign is the resting mode, so the arena and friend rows are the ones that show the
        // mode being reset.
        EXPECT_EQ(BattleGlobal::instance().fightMode, BattleGlobal::FIGHT_CAMPAIGN);
    }
}

TEST_F(BattleResultTest, TheVictoryTextIsPagedFourLinesAtATime) {
    WinLayer* win = shown<WinLayer>("updateStageProcess.php", plist("<key>is_first</key><string>0</string>"));
    ASSERT_NE(win, nullptr);
    engine::Widget* root = win->getPanel();
    // Six lines: two pages; the second shows lines 5 and 6 and two empty lines.
    win->plotLines = {"l1", "l2", "l3", "l4", "l5", "l6"};
    win->plotLineCount = 6;
    win->plotPageCount = 2;
    engine::Widget* holder = root->findWidget("Label_Plot");
    ASSERT_NE(holder, nullptr);
    // The line labels are children of the holder, tagged from 0 to 3 from the top.
    auto line = [holder](int i) {
        return dynamic_cast<engine::Label*>(holder->getChildByTag(i))->getString();
    };
    std::string error;
    // There is no page before the first, so the page must read 1, and the press also brings the
    // lines set above onto the labels.
    ASSERT_TRUE(play("tap Button_PlotPrevious", &error)) << error;
    EXPECT_EQ(win->plotPage, 1);
    EXPECT_EQ(line(0), "l1");
    EXPECT_EQ(text(root, "AtlasLabel_PlotNum"), "1/2");
    ASSERT_TRUE(play("tap Button_PlotNext", &error)) << error;
    EXPECT_EQ(win->plotPage, 2);
    // Page 2 starts at index (2 - 1) x 4 = 4, which is "l5". The two labels left over must be
    // emptied, or they would still show "l3" and "l4".
    EXPECT_EQ(line(0), "l5");
    EXPECT_EQ(line(1), "l6");
    EXPECT_EQ(line(2), "");
    EXPECT_EQ(line(3), "");
    EXPECT_EQ(text(root, "AtlasLabel_PlotNum"), "2/2");
    // On the last page another press must leave the page at 2.
    ASSERT_TRUE(play("tap Button_PlotNext", &error)) << error;
    EXPECT_EQ(win->plotPage, 2);
}

}  // namespace
