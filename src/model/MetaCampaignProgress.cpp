/*
 * Converts campaign progress between its fields and one separated text: four positions, then two
 * counted lists of cleared values, main before branch. Decode overwrites only what the text
 * supplies, so a reused object keeps its old values for absent fields. Encode writes both lists at
 * full capacity, in the order Decode reads.
 */
#include "model/MetaCampaignProgress.h"

#include <algorithm>
#include <vector>

#include "definitions/DefinitionText.h"

namespace {
enum Field { MAIN_CHAPTER = 0, MAIN_STAGE = 1, BRANCH_CHAPTER = 2, BRANCH_STAGE = 3, MAIN_COUNT = 4 };

// Reads the count at position at and the counts after it into the line's chapters; returns the
// position after the counts, located by the count as given.
template <std::size_t N>
std::size_t readLine(const std::vector<std::string>& fields, std::size_t at, std::array<int, N>& cleared) {
    if (at >= fields.size()) return fields.size();
    const std::size_t n = static_cast<std::size_t>(std::max(0, _ToInt(fields[at])));
    // A count above N fills just N chapters, and chapters past the count keep their values.
    for (std::size_t c = 0; c < n && c < N && at + 1 + c < fields.size(); ++c)
        cleared[c] = _ToInt(fields[at + 1 + c]);
    // Stepping by the given count rather than N keeps the next list aligned: with at 4 and n 3, it
    // starts at 8. The result may lie past the end, which the next call's first test catches.
    return at + 1 + n;
}
}  // namespace

MetaCampaignProgress::MetaCampaignProgress()
    : mainLineSelected(true),
      mainCleared{},
      mainChapter(1),
      mainStage(1),
      branchCleared{},
      branchChapter(1),
      branchStage(1) {}

MetaCampaignProgress::~MetaCampaignProgress() = default;

int MetaCampaignProgress::GetMainCleared(int c) const {
    // Chapter 1 is element 0.
    return c >= 1 && c <= MAIN_CHAPTER_CAPACITY ? mainCleared[static_cast<std::size_t>(c - 1)] : 0;
}

int MetaCampaignProgress::GetBranchCleared(int c) const {
    return c >= 1 && c <= BRANCH_CHAPTER_CAPACITY ? branchCleared[static_cast<std::size_t>(c - 1)] : 0;
}

void MetaCampaignProgress::Decode(const std::string& text) {
    std::vector<std::string> fields;
    split(text, SEPARATOR, fields);
    const auto read = [&fields](std::size_t i, int& field) {
        if (i < fields.size()) field = _ToInt(fields[i]);
    };
    read(MAIN_CHAPTER, mainChapter);
    read(MAIN_STAGE, mainStage);
    read(BRANCH_CHAPTER, branchChapter);
    read(BRANCH_STAGE, branchStage);
    const std::size_t branchAt = readLine(fields, MAIN_COUNT, mainCleared);
    readLine(fields, branchAt, branchCleared);
}

std::string MetaCampaignProgress::Encode() const {
    std::string out = std::to_string(mainChapter) + SEPARATOR + std::to_string(mainStage) + SEPARATOR +
                      std::to_string(branchChapter) + SEPARATOR + std::to_string(branchStage) + SEPARATOR +
                      std::to_string(MAIN_CHAPTER_CAPACITY) + SEPARATOR;
    for (int cleared : mainCleared) out += std::to_string(cleared) + SEPARATOR;
    // From here separators lead, so the text ends without one.
    out += std::to_string(BRANCH_CHAPTER_CAPACITY);
    for (int cleared : branchCleared) out += SEPARATOR + std::to_string(cleared);
    return out;
}
