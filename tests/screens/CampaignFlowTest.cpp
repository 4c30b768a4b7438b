// The campaign screens of a new player against the real local servers: the line choice with the
// server's progress, the stage list's locks and chapter browsing, the army chooser's refusals and
// a fight the server does not grant.
#include "CampaignFixture.h"
#include "engine/Sprite.h"
#include "engine/TextAtlas.h"
#include "screens/CheckpointLineupLayer.h"
#include "screens/CheckpointList.h"
#include "screens/PlotLayer.h"
#include "server/ServerContext.h"

namespace {

class CampaignFlowTest : public CampaignTest {
protected:
    // A player who has cleared the main line's first stages: written into the server's own
    // records, since a win reported without its battle is refused.
    void clearMainStages(int stages) {
        server::Database& db = servers->context().db;
        auto lock = db.lock();
        server::Statement q = db.prepare(
            "INSERT INTO stage_progress(user_id, act_id, cleared) VALUES(?1, 1, ?2) "
            "ON CONFLICT(user_id, act_id) DO UPDATE SET cleared = excluded.cleared");
        ASSERT_TRUE(q.bind(1, DataPool::instance().userId).bind(2, stages).run());
    }
    static std::string number(engine::Widget* root, const char* name) {
        auto* atlas = dynamic_cast<engine::TextAtlas*>(root ? root->findWidget(name) : nullptr);
        return atlas ? atlas->getString() : "<none>";
    }
    static bool fightOpen(CheckpointScene* s, int index) {
        engine::Widget* item = s->getList()->getItem(index);
        engine::Widget* fight = item ? item->findWidget("Button_Fight") : nullptr;
        return fight && fight->isEnabled() && fight->isBright();
    }
};

TEST_F(CampaignFlowTest, TheLineChoiceShowsTheServersProgressAndOpensTheChosenLine) {
    clearMainStages(9);
    MainBranchScene* choice = openLineChoice();
    ASSERT_NE(choice, nullptr);
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    int mainTotal = 0, branchTotal = 0;
    for (int c = 1; c <= campaign->GetChapterCount(true); ++c)
        mainTotal += campaign->GetSectionCount(c, true);
    for (int a = 1; a <= campaign->GetChapterCount(false); ++a)
        branchTotal += campaign->GetSectionCount(a, false);
    EXPECT_EQ(number(choice->getLeftPanel(), "AtlasLabel_provalue"), "9/" + std::to_string(mainTotal));
    EXPECT_EQ(number(choice->getRightPanel(), "AtlasLabel_provalue"), "0/" + std::to_string(branchTotal));
    // Nine stages cleared: chapter 1 in full, chapter 2 stage 1; the next is chapter 2 stage 2.
    EXPECT_EQ(progress().mainCleared[0], 8);
    EXPECT_EQ(progress().mainCleared[1], 1);
    EXPECT_EQ(progress().mainChapter, 2);
    EXPECT_EQ(progress().mainStage, 2);
    // Both panels have come to the window centre.
    EXPECT_NEAR(choice->getLeftPanel()->getPositionX(), 568, 0.5);
    EXPECT_NEAR(choice->getRightPanel()->getPositionX(), 568, 0.5);

    ASSERT_TRUE(tap("800 158"));
    step(2);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_CheckpointScene);
    EXPECT_FALSE(progress().mainLineSelected);
}

TEST_F(CampaignFlowTest, TheStageListOpensStagesInOrderAndBrowsesChapters) {
    CheckpointScene* list = openStageList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(progress().mainLineSelected);
    ASSERT_EQ(list->getList()->getItemCount(), 8);
    EXPECT_TRUE(fightOpen(list, 0));
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(fightOpen(list, i)) << "stage " << i + 1;
    EXPECT_EQ(number(list->getWidgetByName("Panel_Title"), "AtlasLabel_finishpro"), "0/8");
    // A closed stage's button takes no touch: nothing opens.
    ASSERT_TRUE(tap("940 253"));
    step(40);
    EXPECT_EQ(list->getLineupLayer(), nullptr);

    // Browsing: every chapter can be looked at, its stages stay closed; the last one stops the arrow.
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    for (int c = 2; c <= campaign->GetChapterCount(true); ++c) {
        ASSERT_TRUE(tap("Button_Right"));
        step(2);
        EXPECT_EQ(progress().mainChapter, c);
        EXPECT_EQ(progress().mainStage, 0);  // the cleared count of the chapter
        EXPECT_EQ(list->getList()->getItemCount(), campaign->GetSectionCount(c, true));
        EXPECT_FALSE(fightOpen(list, 0)) << "chapter " << c;
    }
    ASSERT_TRUE(tap("Button_Right"));
    step(2);
    EXPECT_EQ(progress().mainChapter, campaign->GetChapterCount(true));
    for (int c = campaign->GetChapterCount(true); c > 1; --c) ASSERT_TRUE(tap("Button_Left"));
    ASSERT_TRUE(tap("Button_Left"));
    step(2);
    EXPECT_EQ(progress().mainChapter, 1);
    EXPECT_TRUE(fightOpen(list, 0));
}

TEST_F(CampaignFlowTest, TheArmyChooserRefusesAnArmyWithoutUnitsAndStaysOpen) {
    CheckpointScene* list = openStageList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tap("940 414"));
    step(40);
    CheckpointLineupLayer* lineup = list->getLineupLayer();
    ASSERT_NE(lineup, nullptr);
    // A touch that leaves the confirm button before it ends gives the button back.
    ASSERT_TRUE(play("drag Button_Sure 568 600"));
    EXPECT_FALSE(lineup->isConfirmBusy());
    EXPECT_EQ(HTTPClient::instance()->requestsInFlight(), 0u);
    // Army 3 of a new player has no unit.
    ASSERT_TRUE(tap("Button_Three"));
    EXPECT_EQ(BattleGlobal::instance().campaignArmyNumber, 3);
    ASSERT_TRUE(tap("Button_Sure"));
    ASSERT_TRUE(waitForAnswers());
    step(5);
    EXPECT_EQ(messages(), std::vector<std::string>{text("ID_MSG_NO_UNIT_IN_ARMY")});
    EXPECT_EQ(list->getLineupLayer(), lineup);
    EXPECT_FALSE(lineup->isConfirmBusy());
    EXPECT_EQ(list->getPlotLayer(), nullptr);
    EXPECT_TRUE(DataPool::instance().isArmyRequested(3));
    ASSERT_TRUE(tap("568 320"));  // the message closes on a touch
    step(30);

    // Army 1 marches: the story comes.
    ASSERT_TRUE(tap("Button_One"));
    ASSERT_TRUE(tap("Button_Sure"));
    ASSERT_TRUE(waitForAnswers());
    step(120);
    EXPECT_EQ(list->getLineupLayer(), nullptr);
    ASSERT_NE(list->getPlotLayer(), nullptr);
    EXPECT_EQ(list->getChosenIndex(), 0);
    // Stage 1-1 tells its story with two figures, the second one mirrored.
    ASSERT_EQ(list->getPlotLayer()->getImages().size(), 2u);
    EXPECT_LT(list->getPlotLayer()->getImages()[1].second->getScaleX(), 0);
}

TEST_F(CampaignFlowTest, AFightTheServerDoesNotGrantLeavesThePlayerOnTheStageList) {
    CheckpointScene* list = openStageList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tap("940 414"));
    step(40);
    ASSERT_TRUE(tap("Button_Sure"));
    ASSERT_TRUE(waitForAnswers());
    step(150);
    ASSERT_NE(list->getPlotLayer(), nullptr);
    gameServerGone();
    ASSERT_TRUE(tap("Button_FightPlot"));
    step(70);
    ASSERT_TRUE(waitForAnswers());
    step(30);
    EXPECT_EQ(messages(), std::vector<std::string>{text("ID_MSG_NET_ERR")});
    EXPECT_EQ(BattleGlobal::instance().roundManager, nullptr);
    ServerSettings::instance().setGameUrl(servers->gameBaseUrl());
    ASSERT_TRUE(tap("568 320"));  // the message window closes on a touch
    step(30);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_CheckpointScene);
    CheckpointScene* fresh = screenOf<CheckpointScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, list);
    EXPECT_EQ(fresh->getPlotLayer(), nullptr);
}

}  // namespace
