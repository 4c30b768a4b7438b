/*
 * Turns the two campaign line dictionaries into chapters and stages on demand. The constructor
 * reads just the chapter and stage counts; GetChapter later builds a chapter with its stages from
 * the kept dictionary and caches it, and GetSection goes through GetChapter. Most stage fields
 * come from texts cut at "#", where the position of a piece gives its meaning.
 */
#include "definitions/ModelCampaign.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "definitions/DefinitionText.h"
#include "definitions/ModelEquipementEnum.h"

namespace {
// The "sectionCount" list gives the stage count of chapter c at piece c - 1.
template <std::size_t N>
int readLine(const engine::PlistValue& line, int capacity, std::array<int, N>& counts) {
    // The capacity must not exceed N, since the clamped count bounds the writes into counts. With
    // 4 chapters and the list "5#8#3", the counts become 5, 8, 3 and 0.
    const int chapters = std::clamp(_ToInt(line.textOf("chapterCount")), 0, capacity);
    std::vector<std::string> pieces;
    split(line.textOf("sectionCount"), "#", pieces);
    for (int c = 1; c <= chapters; ++c)
        counts[static_cast<std::size_t>(c - 1)] =
            std::clamp(_ToInt(pieceAt(pieces, static_cast<std::size_t>(c - 1))), 0,
                       ModelCampaignChapter::SECTION_CAPACITY);
    return chapters;
}

float readScale(const std::string& text) {
    const double v = _ToReal(text);
    // NaN and infinity become 0. Other values are clamped before the cast, because converting a
    // double beyond the float range is undefined.
    if (!std::isfinite(v)) return 0.0f;
    return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Pieces of "gatherInfo" in order: name text id, map point, list picture point, story text id,
// victory text id, first-win gold, repeat gold, army text. As "#" separates the pieces, the army
// text cannot contain one. The caller takes ownership of the new stage.
ModelCampaignSection* buildSection(int s, const engine::PlistValue& stage) {
    std::vector<std::string> info;
    split(stage.textOf("gatherInfo"), "#", info);
    return new ModelCampaignSection(s, pieceAt(info, 0), _ToPoint(pieceAt(info, 1)),
                                    _ToPoint(pieceAt(info, 2)), readScale(stage.textOf("sectionIconScale")),
                                    ModelCampaign::ReadStoryImages(stage.textOf("storyImgId")),
                                    pieceAt(info, 3), pieceAt(info, 4), _ToInt(pieceAt(info, 5)),
                                    ModelCampaign::ReadRewardItems(stage.textOf("itemReward")),
                                    _ToInt(pieceAt(info, 6)), pieceAt(info, 7));
}
}  // namespace

ModelCampaign::ModelCampaign(const engine::PlistValue& mainLine, const engine::PlistValue& branchLine)
    : mainDictionary(mainLine), branchDictionary(branchLine) {
    mainChapterCount = readLine(mainDictionary, MAIN_CHAPTER_CAPACITY, mainSectionCounts);
    branchChapterCount = readLine(branchDictionary, BRANCH_CHAPTER_CAPACITY, branchSectionCounts);
}

int ModelCampaign::GetSectionCount(int c, bool isMain) const {
    const int tableSize = isMain ? MAIN_CHAPTER_CAPACITY : BRANCH_CHAPTER_CAPACITY;
    // The counts are public fields, so the table size is tested as well to keep the index inside
    // the array.
    if (c < 1 || c > GetChapterCount(isMain) || c > tableSize) return 0;
    return isMain ? mainSectionCounts[static_cast<std::size_t>(c - 1)]
                  : branchSectionCounts[static_cast<std::size_t>(c - 1)];
}

// The limit is the 50 cache slots, not the line's chapter count, so a number past the last chapter
// still gives a chapter, built from an empty dictionary. Use GetChapterCount to learn which
// chapters exist.
ModelCampaignChapter* ModelCampaign::GetChapter(int n, bool isMain) {
    if (n < 1 || n > CHAPTER_SLOTS) return nullptr;
    auto& slot = (isMain ? mainChapters : branchChapters)[static_cast<std::size_t>(n - 1)];
    if (!slot) slot = engine::adopt(BuildChapter(n, isMain ? mainDictionary : branchDictionary));
    return slot.get();
}

ModelCampaignSection* ModelCampaign::GetSection(int c, int s, bool isMain) {
    ModelCampaignChapter* chapter = GetChapter(c, isMain);
    if (!chapter) return nullptr;
    return chapter->GetSection(s == 0 ? 1 : s);
}

ModelCampaignChapter* ModelCampaign::BuildChapter(int n, const engine::PlistValue& line) {
    // A missing chapter or stage dictionary reads as an empty one: no name, no stages, no values.
    const engine::PlistValue& dict = line.get(std::to_string(n));
    // This stage count is the chapter's own number, read apart from the line's "#" list behind
    // GetSectionCount.
    auto* chapter =
        new ModelCampaignChapter(n, dict.textOf("chapterNameId"), _ToInt(dict.textOf("mapId")),
                                 _ToPoint(dict.textOf("mapPt")), _ToInt(dict.textOf("sectionCount")));
    // The loop uses the count already clamped by the chapter, so each stage built has a slot to go
    // to.
    for (int s = 1; s <= chapter->sectionCount; ++s)
        chapter->SetSection(s, engine::adopt(buildSection(s, dict.get(std::to_string(s)))).get());
    return chapter;
}

ModelCampaignSection::StoryImages ModelCampaign::ReadStoryImages(const std::string& text) {
    ModelCampaignSection::StoryImages images{};
    std::vector<std::string> pieces;
    split(text, "#", pieces);
    for (std::size_t j = 0; j < images.size(); ++j) {
        images[j].imgId = _ToInt(pieceAt(pieces, 2 * j));
        // The records start zeroed, so stopping here leaves id 0 in the rest, which
        // GetStoryImageCount takes as the end.
        if (images[j].imgId == 0) break;
        images[j].pos = _ToPoint(pieceAt(pieces, 2 * j + 1));
    }
    return images;
}

ModelCampaignSection::RewardPairs ModelCampaign::ReadRewardPairs(const std::string& text) {
    ModelCampaignSection::RewardPairs items{};
    std::vector<std::string> pieces;
    split(text, "#", pieces);
    // "101#2#205#1" gives (101, 2) and (205, 1); the third id reads 0 and ends the loop. Pairs
    // after the fifth are ignored.
    for (std::size_t r = 0; r < items.size(); ++r) {
        const int id = _ToInt(pieceAt(pieces, 2 * r));
        if (id == 0) break;
        items[r] = {id, _ToInt(pieceAt(pieces, 2 * r + 1))};
    }
    return items;
}

ModelCampaignSection::RewardItems ModelCampaign::ReadRewardItems(const std::string& text) {
    ModelCampaignSection::RewardItems items;
    const ModelCampaignSection::RewardPairs pairs = ReadRewardPairs(text);
    // Stopping at the first id 0 leaves the remaining slots null, so the items stay packed at the
    // front as GetRewardItemCount needs.
    for (std::size_t r = 0; r < items.size() && pairs[r].first != 0; ++r)
        items[r] = engine::adopt(
            new MetaEquipement(pairs[r].second, ModelEquipementEnum::GetFromId(pairs[r].first)));
    return items;
}
