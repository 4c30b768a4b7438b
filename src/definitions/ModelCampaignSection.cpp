/*
 * Holds one stage's data and decodes its opponent army on first use. Story images and rewards sit
 * in fixed arrays filled from the front, so counting stops at the first empty record.
 */
#include "definitions/ModelCampaignSection.h"

ModelCampaignSection::ModelCampaignSection(int number, std::string nameTextId, engine::Vec2 mapPoint,
                                           engine::Vec2 listPicturePoint, float pictureScale,
                                           const StoryImages& storyImages, std::string storyTextId,
                                           std::string victoryTextId, int firstWinGold,
                                           const RewardItems& rewardItems, int repeatGold,
                                           std::string armyText)
    : number(number),
      nameTextId(std::move(nameTextId)),
      mapPoint(mapPoint),
      listPicturePoint(listPicturePoint),
      pictureScale(pictureScale),
      storyImages(storyImages),
      storyTextId(std::move(storyTextId)),
      victoryTextId(std::move(victoryTextId)),
      firstWinGold(firstWinGold),
      rewardItems(rewardItems),
      repeatGold(repeatGold),
      armyText(std::move(armyText)) {}

int ModelCampaignSection::GetStoryImageCount() const {
    int n = 0;
    while (n < STORY_IMAGE_COUNT && storyImages[static_cast<std::size_t>(n)].imgId != 0) ++n;
    return n;
}

int ModelCampaignSection::GetRewardItemCount() const {
    int n = 0;
    while (n < REWARD_COUNT && rewardItems[static_cast<std::size_t>(n)]) ++n;
    return n;
}

// The text is cleared after decoding, so later calls skip Decode and return the same object.
// GetArmyText is therefore only useful before the first call. A stage without army text returns
// the army as constructed. The stage owns the army.
KV_MetaArmy* ModelCampaignSection::GetMetaArmy() {
    if (!army) army = engine::adopt(new KV_MetaArmy(-1));
    if (!armyText.empty()) {
        army->Decode(armyText);
        armyText.clear();
    }
    return army.get();
}
