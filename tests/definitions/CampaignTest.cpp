/*
 * Builds campaign definitions as plist text and checks what ModelCampaign makes of them, from the
 * stage counts of a line down to the pictures and rewards of one stage. The builders nest: stages
 * go into a chapter, chapters into a line, and a line goes into the definitions or, through
 * lineValue, straight into a campaign. Most cases load the text with useDefinitions and then ask
 * ModelCampaignEnum for its instance, which reads the definitions, so the order matters. Others
 * call the static readers or the constructor directly. Malformed input is expected to give empty
 * values or null, never a failure.
 */
#include <string>
#include <vector>

#include "../support/GameRegistries.h"
#include "DefinitionFixture.h"
#include "EquipmentRecords.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"

namespace {
using records::text;
std::string dict(const std::string& key, const std::string& body) {
    return "<key>" + key + "</key><dict>" + body + "</dict>";
}
// A stage is keyed by its number within the chapter. The extra text holds further entries such as
// "itemReward", placed beside "gatherInfo" and not inside it.
std::string stage(int s, const std::string& gatherInfo, const std::string& extra = "") {
    return dict(std::to_string(s), text("gatherInfo", gatherInfo) + extra);
}
// The stage count is written here as well as in the line's list. The two are read separately, so a
// test can make them disagree.
std::string chapter(int n, const std::string& name, int sectionCount, const std::string& stages) {
    return dict(std::to_string(n), text("chapterNameId", name) + text("mapId", "7") +
                                       text("mapPt", "{30,40}") +
                                       text("sectionCount", std::to_string(sectionCount)) + stages);
}
// The section counts are one "#" list with a value for each chapter in order: "8#8#10" gives
// chapter 3 ten stages.
std::string line(const std::string& key, const std::string& chapterCount, const std::string& sectionCounts,
                 const std::string& chapters) {
    return dict(key, text("chapterCount", chapterCount) + text("sectionCount", sectionCounts) + chapters);
}
engine::PlistValue lineValue(const std::string& chapterCount, const std::string& sectionCounts,
                             const std::string& chapters = "") {
    std::string error;
    engine::PlistValue root = engine::PlistReader::parse(
        "<plist><dict>" + line("l", chapterCount, sectionCounts, chapters) + "</dict></plist>", &error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in functions
    // returning void.
    EXPECT_EQ(error, "");
    return root.get("l");
}

// A main line of three chapters (8, 8, 10 stages; only the stages the tests read are written) and a
// branch line of two acts.
std::string twoLines() {
    // The "#" fields of a stage are name, map point, list picture point, story text, victory text,
    // first-win gold, repeat gold and army text. The "[A]" inside the first army text is not a
    // separator at this level and must come through whole.
    const std::string main1 =
        chapter(1, "ID_CH_1", 8,
                stage(1, "ID_ST_1#{100,200}#{15.5,-3}#ID_STORY_1#ID_WIN_1#500#40#2[A]army-one",
                      text("sectionIconScale", "0.75") + text("storyImgId", "3#{10,20}#-4#{200,20}#0") +
                          text("itemReward", "12#3#0")) +
                    stage(2, "ID_ST_2#{1,2}#{3,4}#ID_STORY_2#ID_WIN_2#0#25#army-two",
                          text("itemReward", "12#3#44#1")) +
                    stage(3, "ID_ST_3#{1,2}#{3,4}#-#-#0#5#army-three", text("itemReward", "999#2")));
    const std::string main2 = chapter(2, "ID_CH_2", 8, stage(1, "ID_ST_M21#{0,0}#{0,0}#-#-#0#10#m21"));
    const std::string main3 = chapter(3, "ID_CH_3", 10, "");
    // The second chapter of both lines has a stage 1, with army texts "m21" and "b21", so a mix-up
    // of the lines shows in the result.
    const std::string branch2 = chapter(2, "ID_ACT_2", 4, stage(1, "ID_ST_B21#{0,0}#{0,0}#-#-#0#11#b21"));
    // Only ids 12 and 44 are defined, so the reward id 999 of stage 3 finds no definition.
    records::Piece sword, shield;
    sword.id = 12;
    sword.name = "ID_SWORD";
    shield.id = 44;
    shield.name = "ID_SHIELD";
    return records::equipment(sword.record() + shield.record()) +
           line("CampaignEnum_main", "3", "8#8#10", main1 + main2 + main3) +
           line("CampaignEnum_branch", "2", "5#4", chapter(1, "ID_ACT_1", 5, "") + branch2);
}
}  // namespace

using Campaign = DefinitionTest;

TEST_F(Campaign, LineStageCountsComeFromTheListAndStayWithinTheTables) {
    struct Case {
        const char* chapterCount;
        const char* sectionCounts;
        int capacity;
        std::vector<int> counts;  // chapters 1 .. count
    };
    const Case cases[] = {
        {"3", "8#8#10", 20, {8, 8, 10}},
        {"3", "5", 20, {5, 0, 0}},    // the list stops short: the rest have no stages
        {"2", "5#-2#9", 20, {5, 0}},  // a negative count is none; values past the count are unused
        {"1", "250", 20, {100}},      // a chapter holds at most 100 stages
        {"-4", "5#5", 20, {}},        // no chapters at all
        {"25", "", 20, std::vector<int>(20, 0)},  // the main tables hold 20 chapters
        {"40", "", 30, std::vector<int>(30, 0)},  // the branch tables hold 30
    };
    for (const auto& c : cases) {
        const engine::PlistValue l = lineValue(c.chapterCount, c.sectionCounts);
        // The expected capacity also tells which line a case is about: 20 chapters is the main
        // line, 30 the branch line.
        const bool isMain = c.capacity == ModelCampaign::MAIN_CHAPTER_CAPACITY;
        // The other line gets an empty dictionary and must report no chapters, which shows that
        // the counts of one line do not reach the other.
        ModelCampaign campaign(isMain ? l : engine::PlistValue::dict(),
                               isMain ? engine::PlistValue::dict() : l);
        ASSERT_EQ(campaign.GetChapterCount(isMain), static_cast<int>(c.counts.size())) << c.chapterCount;
        EXPECT_EQ(campaign.GetChapterCount(!isMain), 0);
        for (int ch = 1; ch <= static_cast<int>(c.counts.size()); ++ch)
            EXPECT_EQ(campaign.GetSectionCount(ch, isMain), c.counts[static_cast<std::size_t>(ch - 1)])
                << c.chapterCount << " " << c.sectionCounts << " chapter " << ch;
        EXPECT_EQ(campaign.GetSectionCount(0, isMain), 0);
        // Asking past the last chapter gives 0 even where the list goes on: with "2" and "5#-2#9",
        // chapter 3 has no stages although a 9 is written for it.
        EXPECT_EQ(campaign.GetSectionCount(static_cast<int>(c.counts.size()) + 1, isMain), 0);
    }
}

TEST_F(Campaign, ChaptersAreBuiltOnceFromTheKeptDictionariesAndEachLineHasItsOwn) {
    useDefinitions(twoLines());
    ModelCampaignEnum::instance();
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->GetChapterCount(true), 3);
    EXPECT_EQ(campaign->GetChapterCount(false), 2);

    // The campaign keeps its own dictionaries: chapters still build after the pool drops its copy.
    Singleton<DataPool>::instance().definitions = engine::PlistValue::dict();
    ModelCampaignChapter* main2 = campaign->GetChapter(2, true);
    ModelCampaignChapter* branch2 = campaign->GetChapter(2, false);
    ASSERT_NE(main2, nullptr);
    ASSERT_NE(branch2, nullptr);
    EXPECT_NE(main2, branch2);
    EXPECT_EQ(main2->nameTextId, "ID_CH_2");
    EXPECT_EQ(branch2->nameTextId, "ID_ACT_2");
    EXPECT_EQ(main2->number, 2);
    EXPECT_EQ(main2->mapId, 7);
    EXPECT_EQ(main2->mapPoint, engine::Vec2(30, 40));
    EXPECT_EQ(main2->sectionCount, 8);

    // Asking again gives the same chapter and the same stage objects, so a pointer to either may
    // be kept while the campaign lives.
    ModelCampaignSection* firstStage = main2->GetSection(1);
    EXPECT_EQ(campaign->GetChapter(2, true), main2);
    EXPECT_EQ(campaign->GetChapter(2, true)->GetSection(1), firstStage);
    EXPECT_EQ(campaign->GetSection(2, 1, false)->GetArmyText(), "b21");
    EXPECT_EQ(campaign->GetSection(2, 1, true)->GetArmyText(), "m21");
}

TEST_F(Campaign, StageZeroIsStageOneAndNumbersWithoutAStageGiveNone) {
    useDefinitions(twoLines());
    ModelCampaign* campaign = ModelCampaignEnum::instance().CAMPAIGN_INFO.get();
    ASSERT_NE(campaign->GetSection(1, 1, true), nullptr);
    // Number 0 stands for the first stage in both lines; other numbers outside 1 to the chapter's
    // count give null.
    EXPECT_EQ(campaign->GetSection(1, 0, true), campaign->GetSection(1, 1, true));
    EXPECT_EQ(campaign->GetSection(2, 0, false), campaign->GetSection(2, 1, false));
    // The definitions write no dictionary for stage 8, but the chapter counts eight stages, so it
    // is built all the same, with its number set.
    EXPECT_EQ(campaign->GetSection(1, 8, true)->number, 8);

    EXPECT_EQ(campaign->GetSection(1, 9, true), nullptr);  // beyond the chapter's stages
    EXPECT_EQ(campaign->GetSection(1, -1, true), nullptr);
    // Chapter slots run from 1 to 50 in both lines, whatever chapter count the line states. Unlike
    // stage 0, chapter 0 is not taken for chapter 1.
    EXPECT_EQ(campaign->GetChapter(0, true), nullptr);
    EXPECT_EQ(campaign->GetChapter(51, false), nullptr);
    EXPECT_EQ(campaign->GetSection(51, 1, true), nullptr);
    // A chapter past the line's count but within the 50 slots has no dictionary: it has no stages.
    ModelCampaignChapter* missing = campaign->GetChapter(50, true);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->nameTextId, "");
    EXPECT_EQ(missing->sectionCount, 0);
    EXPECT_EQ(campaign->GetSection(50, 1, true), nullptr);
}

TEST_F(Campaign, StageValuesComeFromTheirPositions) {
    useDefinitions(twoLines());
    ModelCampaign* campaign = ModelCampaignEnum::instance().CAMPAIGN_INFO.get();
    const ModelCampaignSection* s = campaign->GetSection(1, 1, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->number, 1);
    EXPECT_EQ(s->nameTextId, "ID_ST_1");
    EXPECT_EQ(s->mapPoint, engine::Vec2(100, 200));
    EXPECT_EQ(s->listPicturePoint, engine::Vec2(15.5f, -3));
    EXPECT_FLOAT_EQ(s->pictureScale, 0.75f);
    EXPECT_EQ(s->storyTextId, "ID_STORY_1");
    EXPECT_EQ(s->victoryTextId, "ID_WIN_1");
    EXPECT_EQ(s->firstWinGold, 500);
    EXPECT_EQ(s->repeatGold, 40);
    EXPECT_EQ(s->GetArmyText(), "2[A]army-one");
    ASSERT_EQ(s->GetStoryImageCount(), 2);
    // The sign of a picture id is the mirror flag and the rest is the picture number: -4 is
    // picture 4, mirrored.
    EXPECT_TRUE(s->storyImages[1].isMirrored());
    EXPECT_EQ(s->storyImages[1].pictureId(), 4);

    // First-win gold replaces the items, but the stage still holds what its record names.
    ASSERT_EQ(s->GetRewardItemCount(), 1);

    const ModelCampaignSection* second = campaign->GetSection(1, 2, true);
    EXPECT_EQ(second->firstWinGold, 0);
    EXPECT_EQ(second->repeatGold, 25);
    // A missing scale reads as 0 and not as 1, so code that uses it has to allow for 0.
    EXPECT_FLOAT_EQ(second->pictureScale, 0.0f);  // no "sectionIconScale"
    EXPECT_EQ(second->GetStoryImageCount(), 0);   // no "storyImgId"
}

TEST_F(Campaign, RewardItemsAreItemsOfTheDefinitionsWithTheGivenIds) {
    useDefinitions(twoLines());
    ModelCampaign* campaign = ModelCampaignEnum::instance().CAMPAIGN_INFO.get();
    struct Case {
        int stage;
        std::vector<std::pair<std::string, int>> items;  // definition name, quantity
    };
    // Stages 1 to 3 have their own dictionaries in twoLines; stage 4 has none at all and still
    // exists, without rewards.
    const Case cases[] = {
        {1, {{"ID_SWORD", 3}}},                    // "12#3#0"
        {2, {{"ID_SWORD", 3}, {"ID_SHIELD", 1}}},  // "12#3#44#1"
        {3, {{"-", 2}}},                           // no definition has id 999: the empty item
        {4, {}},                                   // no "itemReward"
    };
    for (const auto& c : cases) {
        const ModelCampaignSection* s = campaign->GetSection(1, c.stage, true);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->GetRewardItemCount(), static_cast<int>(c.items.size())) << "stage " << c.stage;
        // Goes over all the slots and not just the filled ones: items are packed from slot 0, and
        // those after the last item must be null.
        for (std::size_t r = 0; r < ModelCampaignSection::REWARD_COUNT; ++r) {
            if (r >= c.items.size()) {
                EXPECT_EQ(s->rewardItems[r], nullptr) << "stage " << c.stage << " slot " << r;
                continue;
            }
            EXPECT_EQ(s->rewardItems[r]->definition->nameId, c.items[r].first) << "stage " << c.stage;
            EXPECT_EQ(s->rewardItems[r]->quantity, c.items[r].second) << "stage " << c.stage;
        }
    }
    EXPECT_EQ(campaign->GetSection(1, 1, true)->rewardItems[0]->definition,
              ModelEquipementEnum::GetFromId(12));
    // An unknown id does not drop the reward. The slot holds the empty definition, whose name is
    // "-", with the quantity from the record, here 2.
    EXPECT_EQ(campaign->GetSection(1, 3, true)->rewardItems[0]->definition,
              ModelEquipementEnum::EQUIPMENT[0]);
}

TEST_F(Campaign, StoryImagesAreReadInPairsUpToTheFirstIdZero) {
    struct Case {
        std::string text;
        std::vector<int> ids;
        std::vector<engine::Vec2> points;
    };
    // Gives "1#{1,1}#2#{2,1}#" and so on up to 21, one pair more than there are records, so that
    // the limit is reached with valid input.
    std::string twentyOne;
    for (int j = 1; j <= 21; ++j) twentyOne += std::to_string(j) + "#{" + std::to_string(j) + ",1}#";
    const Case cases[] = {
        {"3#{10,20}#-4#{200,20}#0", {3, -4}, {{10, 20}, {200, 20}}},
        {"3#{10,20}#-4#{200,20}", {3, -4}, {{10, 20}, {200, 20}}},
        {"", {}, {}},
        {"0#{5,5}#6#{1,1}", {}, {}},
        {"3#{10,20}#-4", {3, -4}, {{10, 20}, {0, 0}}},  // a pair cut short has no position
        {"3#oops#x7", {3}, {{0, 0}}},                   // "x7" reads 0 and ends the list
    };
    for (const auto& c : cases) {
        // The result has a fixed number of records, and an id of 0 marks an unused one. The loop
        // therefore checks the tail as well as the pairs read.
        const auto images = ModelCampaign::ReadStoryImages(c.text);
        for (std::size_t j = 0; j < images.size(); ++j) {
            if (j < c.ids.size()) {
                EXPECT_EQ(images[j].imgId, c.ids[j]) << c.text << " record " << j;
                EXPECT_EQ(images[j].pos, c.points[j]) << c.text << " record " << j;
            } else {
                // The pair that ends the list leaves nothing behind: for "0#{5,5}#6#{1,1}" record
                // 0 keeps the default position, not (5, 5), and the picture 6 after it is not
                // read.
                EXPECT_EQ(images[j].imgId, 0) << c.text << " record " << j;
                EXPECT_EQ(images[j].pos, engine::Vec2()) << c.text << " record " << j;
            }
        }
    }
    // Twenty pairs fill every record; the twenty-first is not read.
    const auto full = ModelCampaign::ReadStoryImages(twentyOne);
    EXPECT_EQ(full[19].imgId, 20);
    EXPECT_EQ(full[19].pos, engine::Vec2(20, 1));
    // The most negative id still names a picture number.
    EXPECT_GT(ModelCampaign::ReadStoryImages("-2147483648#{0,0}")[0].pictureId(), 0);
}

// Reads the id and quantity pairs before any definition is looked up, so unknown and negative ids
// pass through. An id of 0 ends the list, and so does a full set of five slots.
TEST_F(Campaign, RewardsAreReadInPairsUpToTheFirstIdZero) {
    using Slots = ModelCampaignSection::RewardPairs;
    struct Case {
        const char* text;
        Slots slots;
    };
    const Case cases[] = {
        {"12#3#0", {{{12, 3}}}},
        {"12#3", {{{12, 3}}}},
        {"", {}},
        {"12", {{{12, 0}}}},  // a pair cut short gives quantity 0
        {"7#1#0#4#9#9", {{{7, 1}}}},
        {"1#1#2#2#3#3#4#4#5#5#6#6", {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}}},
        {"-3#2", {{{-3, 2}}}},  // no definition has this id: it still gives an item of the empty definition
    };
    // Whole sets are compared, so unused slots must be zero pairs. In "7#1#0#4#9#9" the 0 ends the
    // list, and neither its 4 nor the pair 9, 9 may appear; in the longest text the sixth pair is
    // left out.
    for (const auto& c : cases) EXPECT_EQ(ModelCampaign::ReadRewardPairs(c.text), c.slots) << c.text;
}

TEST_F(Campaign, MalformedChaptersAndStagesReadAsEmptyValues) {
    // Stage 1 has a "gatherInfo" that stops after the name, stage 2 is not written, and stage 3
    // has only a scale, which is not a number.
    std::string stages = stage(1, "ID_ONLY_NAME") + dict("3", text("sectionIconScale", "nan"));
    useDefinitions(line("CampaignEnum_main", "2", "8#150", chapter(2, "ID_BIG", 150, stages)));
    ModelCampaign* campaign = ModelCampaignEnum::instance().CAMPAIGN_INFO.get();

    // Chapter 1 has no dictionary: it exists, with no name and no stages, although the line says 8.
    ModelCampaignChapter* first = campaign->GetChapter(1, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nameTextId, "");
    EXPECT_EQ(first->sectionCount, 0);
    // The line's list and the chapter's own dictionary answer different questions. GetSectionCount
    // reads the list and says 8, while GetSection goes by the built chapter, which has no stages,
    // and gives null.
    EXPECT_EQ(campaign->GetSectionCount(1, true), 8);
    EXPECT_EQ(campaign->GetSection(1, 1, true), nullptr);

    // Chapter 2 asks for 150 stages: 100 are built, each from whatever its dictionary holds.
    EXPECT_EQ(campaign->GetSectionCount(2, true), 100);
    EXPECT_EQ(campaign->GetChapter(2, true)->sectionCount, 100);
    EXPECT_EQ(campaign->GetSection(2, 101, true), nullptr);
    // ASSERT stops the test at the first missing stage, before the checks below read through such
    // pointers.
    for (int s = 1; s <= 100; ++s) ASSERT_NE(campaign->GetSection(2, s, true), nullptr) << s;

    // Fields past the end of a short "gatherInfo" read as empty text, 0 or a default point, the
    // army text included.
    const ModelCampaignSection* shortInfo = campaign->GetSection(2, 1, true);
    EXPECT_EQ(shortInfo->nameTextId, "ID_ONLY_NAME");
    EXPECT_EQ(shortInfo->mapPoint, engine::Vec2());
    EXPECT_EQ(shortInfo->victoryTextId, "");
    EXPECT_EQ(shortInfo->firstWinGold, 0);
    EXPECT_EQ(shortInfo->GetArmyText(), "");

    const ModelCampaignSection* noDictionary = campaign->GetSection(2, 2, true);
    EXPECT_EQ(noDictionary->number, 2);
    EXPECT_EQ(noDictionary->nameTextId, "");
    EXPECT_EQ(noDictionary->GetRewardItemCount(), 0);
    EXPECT_EQ(noDictionary->GetStoryImageCount(), 0);
    // "nan" would parse as a float and then spread through any calculation with the scale, so it
    // has to read as 0.
    EXPECT_FLOAT_EQ(campaign->GetSection(2, 3, true)->pictureScale, 0.0f);
}

TEST_F(Campaign, TheRegistryHoldsOneCampaignWhileItLives) {
    useDefinitions("");  // neither line in the file: a campaign without chapters
    ModelCampaignEnum::instance();
    ASSERT_NE(ModelCampaignEnum::CAMPAIGN_INFO.get(), nullptr);
    EXPECT_EQ(ModelCampaignEnum::CAMPAIGN_INFO->GetChapterCount(true), 0);
    EXPECT_EQ(ModelCampaignEnum::CAMPAIGN_INFO->GetSection(1, 1, true), nullptr);

    // Releasing the game data also lets go of the campaign held by the static CAMPAIGN_INFO. Raw
    // pointers to its chapters or stages do not keep them alive, so they must be fetched again
    // after a reload.
    Singleton<DataPool>::instance().releaseGameData();
    EXPECT_EQ(ModelCampaignEnum::CAMPAIGN_INFO.get(), nullptr);
    // Loading the game data builds it again, whatever the data folder holds.
    support::prepareGameData();
    EXPECT_NE(ModelCampaignEnum::CAMPAIGN_INFO.get(), nullptr);
}
