#pragma once
// The campaign as the server needs it: how many stages each chapter and act holds, and what a
// stage pays. A stage is named as the game sends it: act 1 with the stage's position across the
// main chapters (from 1), or act 1000 + n with the stage's number in branch act n.
#include <utility>
#include <vector>

#include "engine/PlistValue.h"

namespace server {

// Where a stage lies in the game's campaign: its line, chapter (or act) and number, from 1.
struct StagePlace {
    bool mainLine = true;
    int chapter = 0;
    int stage = 0;
};

struct StageReward {
    int firstWinGold = 0;
    int repeatGold = 0;
    std::vector<std::pair<int, int>> items;  // (definition id, quantity), given when firstWinGold is 0
};

class CampaignCatalog {
public:
    static constexpr int kMainAct = 1;
    static constexpr int kBranchBase = 1000;

    void load(const engine::PlistValue& definitions);

    int mainStageCount() const;
    int branchActCount() const { return static_cast<int>(branch_.size()); }
    int branchStageCount(int act) const;
    // The stage, or nothing when the act or position does not exist.
    const StageReward* stage(int actId, int process) const;
    // The same stage as the game's campaign names it; chapter 0 when it does not exist.
    StagePlace place(int actId, int process) const;

private:
    std::vector<std::vector<StageReward>> main_;    // by chapter
    std::vector<std::vector<StageReward>> branch_;  // by act
};

}  // namespace server
