#pragma once
// The whole campaign: the main line and the branch line, each a row of chapters of stages. Only the
// chapter and stage counts are read at start-up; a chapter, with all of its stages, is built from
// the kept line dictionary the first time it is asked for, and never again.
#include <array>
#include <string>

#include "definitions/ModelCampaignChapter.h"
#include "definitions/ModelCampaignSection.h"
#include "engine/PlistValue.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelCampaign : public engine::Ref {
public:
    static constexpr int MAIN_CHAPTER_CAPACITY = 20;
    static constexpr int BRANCH_CHAPTER_CAPACITY = 30;
    static constexpr int CHAPTER_SLOTS = 50;

    // Chapter counts beyond 20 (main) or 30 (branch) are cut there, negative ones read 0, and a
    // chapter the stage-count list does not reach has 0 stages.
    ModelCampaign(const engine::PlistValue& mainLine, const engine::PlistValue& branchLine);

    // Chapter n of the line, built on the first request; null for a number outside 1..50.
    ModelCampaignChapter* GetChapter(int n, bool isMain);
    // Stage s of chapter c of the line; stage 0 is stage 1. Null when the chapter has no such
    // stage, so callers treat it as "no stage".
    ModelCampaignSection* GetSection(int c, int s, bool isMain);

    int GetChapterCount(bool isMain) const { return isMain ? mainChapterCount : branchChapterCount; }
    // The line's stage count of chapter c, as the unlock tests, totals and server positions use
    // it; 0 outside the line's chapters.
    int GetSectionCount(int c, bool isMain) const;

    // The story images of a "storyImgId" text: pairs of an id and a point, ended by an id 0 or by
    // the end of the text; a pair cut short reads its point as (0, 0). The records after the last
    // one read keep id 0.
    static ModelCampaignSection::StoryImages ReadStoryImages(const std::string& text);
    // The rewards of an "itemReward" text: pairs of an equipment id and a quantity, ended by an id
    // 0 or by the end of the text; a pair cut short reads its quantity as 0.
    static ModelCampaignSection::RewardPairs ReadRewardPairs(const std::string& text);
    // One item per reward pair, of the equipment definition with that id (the empty definition for
    // an id that no definition has).
    static ModelCampaignSection::RewardItems ReadRewardItems(const std::string& text);

    int mainChapterCount = 0;
    int branchChapterCount = 0;
    std::array<int, MAIN_CHAPTER_CAPACITY> mainSectionCounts{};
    std::array<int, BRANCH_CHAPTER_CAPACITY> branchSectionCounts{};

private:
    ModelCampaignChapter* BuildChapter(int n, const engine::PlistValue& line);

    engine::PlistValue mainDictionary;
    std::array<engine::RefPtr<ModelCampaignChapter>, CHAPTER_SLOTS> mainChapters;
    engine::PlistValue branchDictionary;
    std::array<engine::RefPtr<ModelCampaignChapter>, CHAPTER_SLOTS> branchChapters;
};
