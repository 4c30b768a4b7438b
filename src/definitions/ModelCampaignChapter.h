#pragma once
// One chapter of a campaign line (an act, on the branch line): its name and the stages it holds.
#include <array>
#include <string>

#include "definitions/ModelCampaignSection.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelCampaignChapter : public engine::Ref {
public:
    static constexpr int SECTION_CAPACITY = 100;

    // A stage count outside 0..100 is brought into it, so the chapter never claims a stage it
    // cannot hold.
    ModelCampaignChapter(int number, std::string nameTextId, int mapId, engine::Vec2 mapPoint,
                         int sectionCount);

    // Stage s (1 to the stage count), or null when the chapter has no such stage.
    ModelCampaignSection* GetSection(int s) const;
    // Stores stage s; a number outside 1 to the stage count stores nothing.
    void SetSection(int s, ModelCampaignSection* section);

    int number;  // from 1
    std::string nameTextId;
    int mapId;              // kept from the file; no screen consults it
    engine::Vec2 mapPoint;  // kept from the file; no screen consults it
    int sectionCount;       // the chapter's own stage count, which the stage list shows

private:
    std::array<engine::RefPtr<ModelCampaignSection>, SECTION_CAPACITY> sections;
};
