/*
 * Turns the player's campaign progress and equipment collection into JSON. Both public functions
 * read the game progress held by the data pool, change nothing in it, and return JSON null while
 * there is none.
 */
#include "CampaignState.h"

#include "app/DataPool.h"
#include "definitions/ModelCampaignEnum.h"

namespace {

// Chapters count from 1 but the array from 0, so clearedByChapter[0] belongs to chapter 1.
// Chapters with 8, 3 and 0 cleared stages give a cleared total of 11.
nlohmann::json lineState(const MetaCampaignProgress& p, bool isMain, int chapters) {
    nlohmann::json byChapter = nlohmann::json::array();
    int cleared = 0;
    for (int c = 1; c <= chapters; ++c) {
        const int n = isMain ? p.GetMainCleared(c) : p.GetBranchCleared(c);
        byChapter.push_back(n);
        cleared += n;
    }
    return {{"chapter", isMain ? p.mainChapter : p.branchChapter},
            {"stage", isMain ? p.mainStage : p.branchStage},
            {"cleared", cleared},
            {"clearedByChapter", byChapter}};
}

}  // namespace

nlohmann::json campaignState() {
    const KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!game) return nullptr;
    const MetaCampaignProgress& p = *game->GetCampaignProgress();
    const ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    // Without loaded campaign definitions the progress record's own capacity sets the length of
    // the array.
    const int mainChapters =
        campaign ? campaign->GetChapterCount(true) : MetaCampaignProgress::MAIN_CHAPTER_CAPACITY;
    const int branchActs =
        campaign ? campaign->GetChapterCount(false) : MetaCampaignProgress::BRANCH_CHAPTER_CAPACITY;
    return {{"main", lineState(p, true, mainChapters)},
            {"branch", lineState(p, false, branchActs)},
            {"mainLineSelected", p.mainLineSelected}};
}

nlohmann::json collectionState() {
    const KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!game) return nullptr;
    int kinds = 0, pieces = 0;
    for (const auto& item : game->GetCollection()->items) {
        // Entries with nothing left are not owned: quantities 3, 0 and 2 give 2 kinds and 5
        // pieces.
        if (item->quantity <= 0) continue;
        ++kinds;
        pieces += item->quantity;
    }
    return {{"kinds", kinds}, {"pieces", pieces}};
}
