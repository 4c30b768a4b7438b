/*
 * Turns the stages of the campaign's main line into a list of opponents and answers questions
 * about them by rung. One load fills the list, and the lookups then work from its size, so rungs
 * run from 1 to size() and 0 means no guard.
 */
#include "server/ArenaLadder.h"

#include <algorithm>

#include "server/TaggedText.h"

namespace server {

// Rungs count only the stages that are kept, so a skipped stage moves each later one down a rung.
// The clamps bound both loops whatever counts the definitions give.
void ArenaLadder::load(const engine::PlistValue& definitions) {
    armies_.clear();
    const engine::PlistValue& line = definitions.get("CampaignEnum_main");
    int chapters = std::min(std::max(TaggedText::toInt(line.textOf("chapterCount")), 0), 20);
    std::vector<std::string> counts = TaggedText::split(line.textOf("sectionCount"), "#");
    for (int c = 1; c <= chapters; ++c) {
        int stages = c <= static_cast<int>(counts.size()) ? TaggedText::toInt(counts[c - 1]) : 0;
        stages = std::min(std::max(stages, 0), 100);
        const engine::PlistValue& chapter = line.get(std::to_string(c));
        for (int s = 1; s <= stages; ++s) {
            std::vector<std::string> info =
                TaggedText::split(chapter.get(std::to_string(s)).textOf("gatherInfo"), "#");
            // A stage without an army would hand out an empty opponent: it is no rung.
            if (info.size() > 7 && info[7].find("[A]") != std::string::npos) armies_.push_back(info[7]);
        }
    }
}

// Without wins the answer is rung 1; with 5 rungs, 7 wins give min(8, 5) = 5.
int ArenaLadder::rungFor(long long wins) const {
    if (armies_.empty()) return 0;
    return static_cast<int>(std::min<long long>(std::max<long long>(wins, 0) + 1, size()));
}

int ArenaLadder::rungOf(long long playerId) const {
    long long rung = playerId - kFirstGuardId;
    return rung >= 1 && rung <= size() ? static_cast<int>(rung) : 0;
}

std::string ArenaLadder::nameOf(int rung) {
    return "Arena Guard " + std::to_string(rung);
}

// Three rungs share a level: rungs 1 to 3 give 1, rung 4 gives 2.
int ArenaLadder::levelOf(int rung) {
    return std::max(1, (rung + 2) / 3);
}

const std::string& ArenaLadder::armyOf(int rung) const {
    static const std::string none;
    return rung >= 1 && rung <= size() ? armies_[rung - 1] : none;
}

}  // namespace server
