#pragma once
// How far the player has come on the two campaign lines: the chapter and stage reached on each, the
// stages cleared in every chapter, and which line the campaign screens show.
#include <array>
#include <string>

#include "engine/Ref.h"

class MetaCampaignProgress : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[CP]";
    static constexpr int MAIN_CHAPTER_CAPACITY = 20;
    static constexpr int BRANCH_CHAPTER_CAPACITY = 30;

    // The main line shown, nothing cleared, chapter 1 stage 1 on both lines.
    MetaCampaignProgress();
    ~MetaCampaignProgress() override;

    // "main chapter[CP]main stage[CP]branch chapter[CP]branch stage[CP]n[CP]n cleared counts[CP]m
    // [CP]m cleared counts". Counts beyond the 20 main and 30 branch chapters are skipped; missing
    // fields keep their current values.
    void Decode(const std::string& text);
    // Always all 20 main and 30 branch chapters.
    std::string Encode() const;

    // Chapter c (from 1) of the line; 0 outside it.
    int GetMainCleared(int c) const;
    int GetBranchCleared(int c) const;

    bool mainLineSelected;
    std::array<int, MAIN_CHAPTER_CAPACITY> mainCleared;  // chapter c at index c - 1
    int mainChapter;
    int mainStage;
    std::array<int, BRANCH_CHAPTER_CAPACITY> branchCleared;
    int branchChapter;
    int branchStage;
};
