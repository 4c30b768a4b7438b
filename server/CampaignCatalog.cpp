/*
 * Turns the campaign sections of the game's definitions into two tables of stage rewards and
 * answers lookups by act and position. Until load() has run the tables are empty and no stage is
 * found. Positions on the main line run on across chapters, so stage() and place() both walk the
 * chapters and subtract their sizes, while a branch act is indexed directly.
 */
#include "server/CampaignCatalog.h"

#include <algorithm>
#include <string>

#include "server/TaggedText.h"

namespace server {

namespace {

// Clamps the counts from the file, so that a bad value cannot ask for a huge table. A chapter
// without an entry in sectionCount still gets an empty list, which keeps chapter c at index c - 1.
std::vector<std::vector<StageReward>> readLine(const engine::PlistValue& line, int maxChapters) {
    std::vector<std::vector<StageReward>> chapters;
    int chapterCount = std::min(std::max(TaggedText::toInt(line.textOf("chapterCount")), 0), maxChapters);
    std::vector<std::string> counts = TaggedText::split(line.textOf("sectionCount"), "#");
    for (int c = 1; c <= chapterCount; ++c) {
        int stages = c <= static_cast<int>(counts.size()) ? TaggedText::toInt(counts[c - 1]) : 0;
        stages = std::min(std::max(stages, 0), 100);
        const engine::PlistValue& chapter = line.get(std::to_string(c));
        std::vector<StageReward> list;
        for (int s = 1; s <= stages; ++s) {
            const engine::PlistValue& stage = chapter.get(std::to_string(s));
            std::vector<std::string> info = TaggedText::split(stage.textOf("gatherInfo"), "#");
            StageReward reward;
            reward.firstWinGold = info.size() > 5 ? TaggedText::toInt(info[5]) : 0;
            reward.repeatGold = info.size() > 6 ? TaggedText::toInt(info[6]) : 0;
            std::vector<std::string> items = TaggedText::split(stage.textOf("itemReward"), "#");
            // Ids and quantities alternate, at most five pairs, and an id of 0 ends the list.
            // "12#3#15" gives (12, 3) and (15, 0), since the last id has no quantity.
            for (std::size_t r = 0; r < 5 && 2 * r < items.size(); ++r) {
                int id = TaggedText::toInt(items[2 * r]);
                if (id == 0) break;
                int quantity = 2 * r + 1 < items.size() ? TaggedText::toInt(items[2 * r + 1]) : 0;
                reward.items.emplace_back(id, quantity);
            }
            list.push_back(std::move(reward));
        }
        chapters.push_back(std::move(list));
    }
    return chapters;
}

}  // namespace

// Replaces both tables, so pointers from an earlier stage() call no longer hold.
void CampaignCatalog::load(const engine::PlistValue& definitions) {
    main_ = readLine(definitions.get("CampaignEnum_main"), 20);
    branch_ = readLine(definitions.get("CampaignEnum_branch"), 30);
}

int CampaignCatalog::mainStageCount() const {
    int n = 0;
    for (const auto& chapter : main_) n += static_cast<int>(chapter.size());
    return n;
}

int CampaignCatalog::branchStageCount(int act) const {
    if (act < 1 || act > branchActCount()) return 0;
    return static_cast<int>(branch_[act - 1].size());
}

const StageReward* CampaignCatalog::stage(int actId, int process) const {
    if (process < 1) return nullptr;
    if (actId == kMainAct) {
        // With chapters of 10 and 12 stages, process 15 passes the first chapter as 15 - 10 = 5
        // and ends at index 4 of the second.
        for (const auto& chapter : main_) {
            if (process <= static_cast<int>(chapter.size())) return &chapter[process - 1];
            process -= static_cast<int>(chapter.size());
        }
        return nullptr;
    }
    int act = actId - kBranchBase;
    // branchStageCount() gives 0 for an act out of range, so this one test also guards the index
    // below.
    if (process > branchStageCount(act)) return nullptr;
    return &branch_[act - 1][process - 1];
}

StagePlace CampaignCatalog::place(int actId, int process) const {
    StagePlace p;
    if (!stage(actId, process)) return p;
    if (actId != kMainAct) {
        p.mainLine = false;
        p.chapter = actId - kBranchBase;
        p.stage = process;
        return p;
    }
    for (std::size_t c = 0; c < main_.size(); ++c) {
        if (process <= static_cast<int>(main_[c].size())) {
            p.chapter = static_cast<int>(c) + 1;
            p.stage = process;
            return p;
        }
        process -= static_cast<int>(main_[c].size());
    }
    return StagePlace{};
}

}  // namespace server
