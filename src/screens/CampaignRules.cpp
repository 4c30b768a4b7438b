/*
 * Converts between the player's place in the campaign (line, chapter, stage), the act id and
 * process number used with the server, and the separated number text of the progress record.
 * PositionOf adds up the main line's chapters into one running number, and ProgressTextFromAnswer
 * spreads such numbers back over the chapters. The open test and the totals both rest on
 * ClearedOf, while CurrentSection looks up the stage of the selected line. Chapters and stages
 * count from 1 here, but the index given to IsStageOpen counts from 0.
 */
#include "screens/CampaignRules.h"

#include <algorithm>
#include <array>

#include "app/DataPool.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "model/MetaCampaignProgress.h"

int CampaignRules::CurrentChapter(const MetaCampaignProgress& p) {
    return p.mainLineSelected ? p.mainChapter : p.branchChapter;
}

int CampaignRules::CurrentStage(const MetaCampaignProgress& p) {
    return p.mainLineSelected ? p.mainStage : p.branchStage;
}

// The conditional expression names the field itself, so the assignment lands in the selected line
// and the other line keeps its place. The stage is left as it was, so a new chapter needs its own
// SetCurrentStage call.
void CampaignRules::SetCurrentChapter(MetaCampaignProgress& p, int chapter) {
    (p.mainLineSelected ? p.mainChapter : p.branchChapter) = chapter;
}

void CampaignRules::SetCurrentStage(MetaCampaignProgress& p, int stage) {
    (p.mainLineSelected ? p.mainStage : p.branchStage) = stage;
}

// Goes by isMain and not by mainLineSelected, so either line can be asked about whichever is
// selected.
int CampaignRules::ClearedOf(const MetaCampaignProgress& p, bool isMain, int chapter) {
    return isMain ? p.GetMainCleared(chapter) : p.GetBranchCleared(chapter);
}

CampaignRules::StagePosition CampaignRules::PositionOf(const ModelCampaign& campaign, bool isMain,
                                                       int chapter, int stage) {
    StagePosition position;
    if (!isMain) {
        position.actId = BRANCH_ACT_BASE + chapter;
        position.process = stage;
        return position;
    }
    // With chapters of 5 and 6 stages, chapter 2, stage 3 adds the 5 before it and gives process
    // 8.
    const int before = std::min(chapter - 1, campaign.GetChapterCount(true));
    int process = 0;
    for (int c = 1; c <= before; ++c) process += campaign.GetSectionCount(c, true);
    position.actId = MAIN_ACT;
    position.process = process + stage;
    return position;
}

std::string CampaignRules::LevelName(bool isMain, const StagePosition& position) {
    if (isMain) return "1-" + std::to_string(position.process);
    return std::to_string(position.actId) + "-" + std::to_string(position.process);
}

bool CampaignRules::IsStageOpen(const ModelCampaign& campaign, const MetaCampaignProgress& progress,
                                bool isMain, int chapter, int index) {
    const int cleared = ClearedOf(progress, isMain, chapter);
    if (!isMain) return index <= cleared;
    // With 3 stages cleared in chapter 2, indexes 0 to 2 are open, 4 is closed, and 3 is open only
    // if chapter 1 is complete.
    if (index < cleared) return true;
    if (index != cleared) return false;
    return chapter <= 1 ||
           progress.GetMainCleared(chapter - 1) >= campaign.GetSectionCount(chapter - 1, true);
}

namespace {

std::string field(int value) {
    return std::to_string(value) + MetaCampaignProgress::SEPARATOR;
}

}  // namespace

std::string CampaignRules::ProgressTextFromAnswer(const ModelCampaign& campaign,
                                                  const engine::PlistValue& answer) {
    // Both counts are capped by the record's capacities because they bound the indexes into the
    // fixed arrays below and are written into the text as the lengths of its two lists.
    const int mainChapters =
        std::min(campaign.GetChapterCount(true), MetaCampaignProgress::MAIN_CHAPTER_CAPACITY);
    const int branchActs =
        std::min(campaign.GetChapterCount(false), MetaCampaignProgress::BRANCH_CHAPTER_CAPACITY);

    // The last main stage reached, counted across the chapters from 0.
    int remainder = std::max(0, _ToInt(answer.textOf("main_last_stage")));
    int mainChapter = 1;
    // With chapters of 5 and 6 stages, a value of 7 leaves 2 after chapter 1 and gives chapter 2,
    // stage 3. A value of 11 runs past both chapters and is caught below.
    while (mainChapter <= mainChapters && remainder >= campaign.GetSectionCount(mainChapter, true)) {
        remainder -= campaign.GetSectionCount(mainChapter, true);
        ++mainChapter;
    }
    int mainStage = remainder + 1;
    if (mainChapter > mainChapters) {
        // Beyond the last stage: the player stands on the last one.
        mainChapter = std::max(1, mainChapters);
        mainStage = std::max(1, campaign.GetSectionCount(mainChapter, true));
    }

    const int lastAct = _ToInt(answer.textOf("line_last_act"));
    int branchChapter = lastAct == 0 ? 1 : lastAct - BRANCH_ACT_BASE;
    branchChapter = std::clamp(branchChapter, 1, std::max(1, branchActs));
    const int lastStage = _ToInt(answer.textOf("line_last_stage"));
    int branchStage = lastStage == 0 ? 1 : lastStage;
    // The chapter has to be clamped first, since its section count is the upper limit for the
    // stage.
    branchStage = std::clamp(branchStage, 1, std::max(1, campaign.GetSectionCount(branchChapter, false)));

    std::array<int, MetaCampaignProgress::MAIN_CHAPTER_CAPACITY> mainCleared{};
    std::array<int, MetaCampaignProgress::BRANCH_CHAPTER_CAPACITY> branchCleared{};
    const engine::PlistValue& list = answer.get("stage_process");
    if (list.isArray()) {
        for (const engine::PlistValue& entry : list.elements()) {
            const int act = _ToInt(entry.textOf("act_id"));
            const int process = std::max(0, _ToInt(entry.textOf("process")));
            if (act == MAIN_ACT) {
                // Fills the chapters in order: process 7 over chapters of 5 and 6 stages gives 5
                // and 2. The first chapter that is not full ends the loop, as nothing is left for
                // later ones.
                int left = process;
                for (int c = 1; c <= mainChapters; ++c) {
                    const int count = campaign.GetSectionCount(c, true);
                    mainCleared[c - 1] = std::min(left, count);
                    left -= mainCleared[c - 1];
                    if (mainCleared[c - 1] < count) break;
                }
            } else if (act - BRANCH_ACT_BASE >= 1 && act - BRANCH_ACT_BASE <= branchActs) {
                const int a = act - BRANCH_ACT_BASE;
                branchCleared[a - 1] = std::min(process, campaign.GetSectionCount(a, false));
            }
        }
    }

    // The order is fixed: the four position numbers, then each line's chapter count followed by
    // that many cleared counts. Every number, the last one too, is followed by the separator.
    std::string text = field(mainChapter) + field(mainStage) + field(branchChapter) + field(branchStage);
    text += field(mainChapters);
    for (int c = 0; c < mainChapters; ++c) text += field(mainCleared[c]);
    text += field(branchActs);
    for (int a = 0; a < branchActs; ++a) text += field(branchCleared[a]);
    return text;
}

std::pair<int, int> CampaignRules::LineTotals(const ModelCampaign& campaign,
                                              const MetaCampaignProgress& progress, bool isMain) {
    int cleared = 0, total = 0;
    for (int c = 1; c <= campaign.GetChapterCount(isMain); ++c) {
        cleared += ClearedOf(progress, isMain, c);
        total += campaign.GetSectionCount(c, isMain);
    }
    return {cleared, total};
}

ModelCampaignSection* CampaignRules::CurrentSection() {
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    KV_GameProgress* game = DataPool::instance().gameProgress.get();
    if (!campaign || !game) return nullptr;
    const MetaCampaignProgress& p = *game->GetCampaignProgress();
    return campaign->GetSection(CurrentChapter(p), CurrentStage(p), p.mainLineSelected);
}
