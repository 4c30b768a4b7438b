#pragma once
// The campaign's bookkeeping shared by the stage screens and the result screens: which line and
// stage the player stands on, how a stage is named to the server (an act id and a process number),
// which stages are open, and the progress record rebuilt from the server's stage information.
#include <string>
#include <utility>

#include "engine/PlistValue.h"

class ModelCampaign;
class ModelCampaignSection;
class MetaCampaignProgress;

class CampaignRules {
public:
    static constexpr int MAIN_ACT = 1;
    static constexpr int BRANCH_ACT_BASE = 1000;

    struct StagePosition {
        int actId = MAIN_ACT;
        int process = 1;
    };

    // The chapter and stage of the selected line.
    static int CurrentChapter(const MetaCampaignProgress& progress);
    static int CurrentStage(const MetaCampaignProgress& progress);
    static void SetCurrentChapter(MetaCampaignProgress& progress, int chapter);
    static void SetCurrentStage(MetaCampaignProgress& progress, int stage);
    // The stages cleared in a chapter of the selected line.
    static int ClearedOf(const MetaCampaignProgress& progress, bool isMain, int chapter);

    // Main line: act 1, the stage counted across the chapters from 1 (only the chapters the line
    // has are counted). Branch act n: act 1000 + n, the stage's own number.
    static StagePosition PositionOf(const ModelCampaign& campaign, bool isMain, int chapter, int stage);
    // The level name the analytics client hears: "1-<process>" or "<act id>-<stage>".
    static std::string LevelName(bool isMain, const StagePosition& position);

    // Stage index (from 0) of a chapter: on the main line open when cleared already, or when it
    // is the next one and the chapter before is cleared completely; on the branch line when it is
    // not beyond the act's cleared count.
    static bool IsStageOpen(const ModelCampaign& campaign, const MetaCampaignProgress& progress, bool isMain,
                            int chapter, int index);

    // The "[CP]" progress text of a "getStageProcess.php" answer. Positions and acts outside the
    // campaign are held to its chapters and stages; acts it does not have are skipped.
    static std::string ProgressTextFromAnswer(const ModelCampaign& campaign,
                                              const engine::PlistValue& answer);

    // Cleared stages and all stages of a line, for the "cleared/total" labels.
    static std::pair<int, int> LineTotals(const ModelCampaign& campaign, const MetaCampaignProgress& progress,
                                          bool isMain);

    // The stage the selected line stands on, or null when the campaign has no such stage.
    static ModelCampaignSection* CurrentSection();
};
