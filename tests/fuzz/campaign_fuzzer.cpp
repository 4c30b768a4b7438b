// A definition file of any content: building the campaign from it and walking every chapter and
// stage of both lines, numbers just outside them included, never crashes and never reads out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/DataPool.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelEquipement.h"
#include "engine/PlistReader.h"

namespace {
// Parses the input as the definitions, builds the campaign from them and sums something from each
// chapter and stage it can reach. touch() reads a stage's texts, images, rewards and numbers, so a
// bad reference shows up as a bad read. The pool is a singleton that outlives each call, so game
// data is released before the next input is parsed.
std::size_t touch(const ModelCampaignSection* s) {
    std::size_t n =
        s->nameTextId.size() + s->storyTextId.size() + s->victoryTextId.size() + s->GetArmyText().size();
    // Masking with 1 keeps each addend at 0 or 1, even for negative values: quantity 4 and id 1001
    // give 1005, which adds 1.
    for (const auto& image : s->storyImages) n += static_cast<std::size_t>(image.pictureId() & 1);
    for (const auto& reward : s->rewardItems)
        if (reward) n += static_cast<std::size_t>((reward->quantity ^ reward->definition->id) & 1);
    n += static_cast<std::size_t>(s->GetStoryImageCount() + s->GetRewardItemCount());
    n += static_cast<std::size_t>(s->firstWinGold & 1) + static_cast<std::size_t>(s->repeatGold & 1);
    return n + (s->pictureScale > 0 ? 1 : 0) + (s->mapPoint.x > 0 ? 1 : 0) +
           (s->listPicturePoint.y > 0 ? 1 : 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    DataPool& pool = Singleton<DataPool>::instance();
    pool.releaseGameData();
    pool.definitions = engine::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  nullptr, "fuzz");
    ModelCampaignEnum::instance();
    ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
    if (!campaign) __builtin_trap();
    std::size_t n = 0;
    for (bool isMain : {true, false}) {
        const int chapters = campaign->GetChapterCount(isMain);
        if (chapters < 0 || chapters > (isMain ? 20 : 30)) __builtin_trap();
        for (int c = -1; c <= ModelCampaign::CHAPTER_SLOTS + 1; ++c) {
            // Called before the null check below, so the count must also cope with a chapter that
            // doesn't exist.
            n += static_cast<std::size_t>(campaign->GetSectionCount(c, isMain));
            ModelCampaignChapter* chapter = campaign->GetChapter(c, isMain);
            if (!chapter) continue;
            n += chapter->nameTextId.size();
            for (int s = -1; s <= ModelCampaignChapter::SECTION_CAPACITY + 1; ++s)
                if (const ModelCampaignSection* section = campaign->GetSection(c, s, isMain))
                    n += touch(section);
        }
    }
    // Comparing the sum gives the reads above a visible use, so the optimizer has less freedom to
    // drop them.
    return n == SIZE_MAX ? 1 : 0;
}
