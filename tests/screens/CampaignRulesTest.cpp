// The campaign's bookkeeping over the shipped campaign (main chapters of 8, 8 and 10 stages, then
// more; branch acts of 6, 6 and 3): stage positions sent to the server, which stages are open, the
// progress rebuilt from the server's stage information, the list's scroll and the victory pages.
#include <gtest/gtest.h>

#include "../app/ShippedDataTest.h"
#include "app/DataPool.h"
#include "definitions/ModelCampaignEnum.h"
#include "engine/Label.h"
#include "engine/PlistReader.h"
#include "model/MetaCampaignProgress.h"
#include "screens/CampaignRules.h"
#include "screens/CheckpointList.h"
#include "screens/WinLayer.h"

namespace {

// Checks the campaign's rules for naming, opening and restoring stages, along with the list's
// scroll position and the wrapping of victory texts. Each test compares a table of cases or a few
// direct calls with fixed results. SetUp loads the shipped data and first asserts the chapter
// sizes these results rest on, so a changed campaign fails there and not in a confusing way later.
class CampaignRulesTest : public ShippedDataTest {
protected:
    void SetUp() override {
        ShippedDataTest::SetUp();
        DataPool::instance().prepareGameData();
        campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
        ASSERT_NE(campaign, nullptr);
        ASSERT_EQ(campaign->GetSectionCount(1, true), 8);
        ASSERT_EQ(campaign->GetSectionCount(2, true), 8);
        ASSERT_EQ(campaign->GetSectionCount(3, true), 10);
        ASSERT_EQ(campaign->GetSectionCount(3, false), 6);
    }
    // Takes the same route as a server answer: the XML is parsed, turned into progress text and
    // decoded into a new progress object. An error in either the text's writer or its reader
    // therefore shows up in the result.
    engine::RefPtr<MetaCampaignProgress> rebuilt(const std::string& answerXml) {
        engine::PlistValue answer = engine::PlistReader::parse(answerXml);
        auto p = engine::adopt(new MetaCampaignProgress());
        p->Decode(CampaignRules::ProgressTextFromAnswer(*campaign, answer));
        return p;
    }
    static std::string answer(const std::string& inner) {
        return "<plist version=\"1.0\"><dict>" + inner + "</dict></plist>";
    }
    // Both numbers are written as string elements, so the code under test has to convert them.
    // Negative or oversized values pass through unchanged, which the range cases need.
    static std::string entry(int act, int process) {
        return "<dict><key>act_id</key><string>" + std::to_string(act) +
               "</string><key>process</key><string>" + std::to_string(process) + "</string></dict>";
    }
    ModelCampaign* campaign = nullptr;
};

// The main line is one act, numbered through all its chapters: chapter 3 stage 2 is 8 + 8 + 2 =
// 18, so "1-18". A branch chapter is an act of its own, 1000 plus its number, and its stages start
// again at 1.
TEST_F(CampaignRulesTest, StagesAreNamedToTheServerByActAndProcess) {
    struct Case {
        bool isMain;
        int chapter, stage, actId, process;
        const char* level;
    };
    const Case cases[] = {
        {true, 1, 1, 1, 1, "1-1"},        {true, 1, 8, 1, 8, "1-8"},        {true, 2, 1, 1, 9, "1-9"},
        {true, 3, 2, 1, 18, "1-18"},      {false, 2, 5, 1002, 5, "1002-5"}, {false, 2, 4, 1002, 4, "1002-4"},
        {false, 1, 1, 1001, 1, "1001-1"},
    };
    for (const Case& c : cases) {
        const CampaignRules::StagePosition p =
            CampaignRules::PositionOf(*campaign, c.isMain, c.chapter, c.stage);
        EXPECT_EQ(p.actId, c.actId) << c.level;
        EXPECT_EQ(p.process, c.process) << c.level;
        EXPECT_EQ(CampaignRules::LevelName(c.isMain, p), c.level);
    }
    // A chapter beyond the line counts only the chapters the line has.
    int all = 0;
    for (int ch = 1; ch <= campaign->GetChapterCount(true); ++ch) all += campaign->GetSectionCount(ch, true);
    EXPECT_EQ(CampaignRules::PositionOf(*campaign, true, 40, 1).process, all + 1);
}

TEST_F(CampaignRulesTest, MainStagesOpenOneAfterAnotherAcrossChaptersBranchStagesWithinTheirAct) {
    // The RefPtr owns the progress and p is only a plain reference into it, so held must outlive
    // every use of p.
    const engine::RefPtr<MetaCampaignProgress> held = engine::adopt(new MetaCampaignProgress());
    MetaCampaignProgress& p = *held;
    struct Case {
        const char* what;
        bool isMain;
        int chapter, index;
        bool open;
    };
    // Chapter 1 cleared 7 of 8, chapter 2 nothing: stage 8 of chapter 1 is the next one.
    p.mainCleared[0] = 7;
    // Chapters count from 1 but stage indexes from 0, so index 7 is stage 8 and is open once 7
    // stages are cleared. Chapter 2 stage 1 stays closed because chapter 1 is one short, while act
    // 3 opens without any clears in the acts before it.
    const Case partly[] = {
        {"a cleared stage", true, 1, 0, true},       {"the next stage", true, 1, 7, true},
        {"chapter 2 stage 1", true, 2, 0, false},    {"chapter 2 stage 2", true, 2, 1, false},
        {"branch act 1 stage 1", false, 1, 0, true}, {"branch act 1 stage 2", false, 1, 1, false},
        {"branch act 3 stage 1", false, 3, 0, true},
    };
    for (const Case& c : partly)
        EXPECT_EQ(CampaignRules::IsStageOpen(*campaign, p, c.isMain, c.chapter, c.index), c.open) << c.what;
    // The eighth clear completes chapter 1 and opens exactly one stage of chapter 2. Two clears in
    // branch act 1 open index 2, its third stage, and no further.
    p.mainCleared[0] = 8;
    p.branchCleared[0] = 2;
    const Case cleared[] = {
        {"chapter 2 stage 1", true, 2, 0, true},
        {"chapter 2 stage 2", true, 2, 1, false},
        {"branch stage 3 of act 1", false, 1, 2, true},
        {"branch stage 4 of act 1", false, 1, 3, false},
    };
    for (const Case& c : cleared)
        EXPECT_EQ(CampaignRules::IsStageOpen(*campaign, p, c.isMain, c.chapter, c.index), c.open) << c.what;
}

TEST_F(CampaignRulesTest, TheServerStageInformationRebuildsTheProgress) {
    struct Case {
        const char* what;
        std::string inner;
        int mainChapter, mainStage, branchChapter, branchStage;
        std::array<int, 3> main;  // cleared of main chapters 1 to 3
        std::array<int, 3> branch;
    };
    const std::string none = "<key>stage_process</key><array/>";
    // The position and the cleared counts come from separate keys, so a case that gives one leaves
    // the other at its default. main_last_stage is the last cleared stage: 17 makes stage 18 next,
    // and 18 - 16 is chapter 3 stage 2. line_last_stage is taken as the position itself. In
    // stage_process, 10 clears of act 1 are spread as 8 and 2, unknown acts are dropped, and
    // counts are held between 0 and the act's size.
    const Case cases[] = {
        {"a new player",
         "<key>main_last_stage</key><string>0</string>" + none,
         1,
         1,
         1,
         1,
         {0, 0, 0},
         {0, 0, 0}},
        {"the first stage of chapter 2",
         "<key>main_last_stage</key><string>8</string>" + none,
         2,
         1,
         1,
         1,
         {0, 0, 0},
         {0, 0, 0}},
        {"stage 2 of chapter 3",
         "<key>main_last_stage</key><string>17</string>" + none,
         3,
         2,
         1,
         1,
         {0, 0, 0},
         {0, 0, 0}},
        {"ten main stages cleared",
         "<key>stage_process</key><array>" + entry(1, 10) + "</array>",
         1,
         1,
         1,
         1,
         {8, 2, 0},
         {0, 0, 0}},
        {"branch act 3",
         "<key>line_last_act</key><string>1003</string><key>line_last_stage</key><string>2</string>" +
             std::string("<key>stage_process</key><array>") + entry(1002, 4) + entry(1003, 1) + "</array>",
         1,
         1,
         3,
         2,
         {0, 0, 0},
         {0, 4, 1}},
        // Out of the campaign: held to its last stage, its acts and their counts.
        {"beyond the last main stage",
         "<key>main_last_stage</key><string>99999</string>" + none,
         campaign->GetChapterCount(true),
         campaign->GetSectionCount(campaign->GetChapterCount(true), true),
         1,
         1,
         {0, 0, 0},
         {0, 0, 0}},
        {"acts and counts out of range",
         "<key>line_last_act</key><string>1099</string><key>line_last_stage</key><string>50</string>"
         "<key>stage_process</key><array>" +
             entry(1099, 5) + entry(1003, 50) + entry(7, 3) + entry(1, -4) + "</array>",
         1,
         1,
         campaign->GetChapterCount(false),
         campaign->GetSectionCount(campaign->GetChapterCount(false), false),
         {0, 0, 0},
         {0, 0, 6}},
    };
    for (const Case& c : cases) {
        // The returned pointer is stored before it is dereferenced. A reference taken from the
        // temporary would dangle as soon as the statement ended.
        const engine::RefPtr<MetaCampaignProgress> held = rebuilt(answer(c.inner));
        const MetaCampaignProgress& p = *held;
        EXPECT_EQ(p.mainChapter, c.mainChapter) << c.what;
        EXPECT_EQ(p.mainStage, c.mainStage) << c.what;
        EXPECT_EQ(p.branchChapter, c.branchChapter) << c.what;
        EXPECT_EQ(p.branchStage, c.branchStage) << c.what;
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(p.mainCleared[ch], c.main[ch]) << c.what << ", main chapter " << ch + 1;
            EXPECT_EQ(p.branchCleared[ch], c.branch[ch]) << c.what << ", act " << ch + 1;
        }
    }
}

TEST_F(CampaignRulesTest, TheListScrollsTowardsTheCurrentStageUnlessOnePageHoldsThemAll) {
    struct Case {
        int s, n, percent;
    };
    // Up to three stages fit on one page, which gives -1 for no scrolling. The other values follow
    // (s - 2) / (n - 3) in percent, rounded to the nearest: stage 4 of 10 is 2/7, or 28.57, so 29.
    const Case cases[] = {{1, 3, -1},  {3, 3, -1}, {1, 2, -1},  {2, 8, 0},
                          {7, 8, 100}, {5, 8, 60}, {6, 10, 57}, {4, 10, 29}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckpointList::ScrollPercent(c.s, c.n), c.percent) << c.s << " of " << c.n;
}

TEST_F(CampaignRulesTest, VictoryTextsAreCutIntoLinesAndLongLinesWrapped) {
    EXPECT_EQ(WinLayer::PlotLines("a\nb\nc\nd\ne\nf", 0).size(), 6u);
    // An empty text gives no lines at all, not one empty line.
    EXPECT_EQ(WinLayer::PlotLines("", 500).size(), 0u);
    const std::string longLine(120, 'x');
    const std::vector<std::string> wrapped = WinLayer::PlotLines("short\n" + longLine, 400);
    // More than two lines means that the long one was really split. The check is fatal because the
    // following lines index into the result.
    ASSERT_GT(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0], "short");
    std::string joined;
    for (std::size_t i = 1; i < wrapped.size(); ++i) {
        EXPECT_LE(engine::Label::estimateWidth(wrapped[i], WinLayer::PLOT_FONT_SIZE), 400.0f) << i;
        joined += wrapped[i];
    }
    // Joining the pieces must give back the long line exactly, so wrapping may neither lose a
    // character nor add one, such as a hyphen or a space.
    EXPECT_EQ(joined, longLine);
}

}  // namespace
