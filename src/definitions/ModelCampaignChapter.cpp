/*
 * Holds a chapter's stages in a fixed array, addressed from 1 and limited by a stage count clamped
 * to the array's size.
 */
#include "definitions/ModelCampaignChapter.h"

#include <algorithm>
#include <utility>

ModelCampaignChapter::ModelCampaignChapter(int number, std::string nameTextId, int mapId,
                                           engine::Vec2 mapPoint, int sectionCount)
    : number(number),
      nameTextId(std::move(nameTextId)),
      mapId(mapId),
      mapPoint(mapPoint),
      sectionCount(std::clamp(sectionCount, 0, SECTION_CAPACITY)) {}

// A stage inside the count that was never stored also gives null.
ModelCampaignSection* ModelCampaignChapter::GetSection(int s) const {
    if (s < 1 || s > sectionCount) return nullptr;
    return sections[static_cast<std::size_t>(s - 1)].get();
}

void ModelCampaignChapter::SetSection(int s, ModelCampaignSection* section) {
    if (s < 1 || s > sectionCount) return;
    sections[static_cast<std::size_t>(s - 1)] = section;
}
