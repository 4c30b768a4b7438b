#pragma once
// One stage of the campaign: where it sits on the map, the story told around its fight, its rewards
// and the opponent army (kept as army text until the battle first asks for it).
#include <array>
#include <string>
#include <utility>

#include "definitions/__StoryImgInfo__.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/KV_MetaArmy.h"
#include "model/MetaEquipement.h"

class ModelCampaignSection : public engine::Ref {
public:
    static constexpr int STORY_IMAGE_COUNT = 20;
    static constexpr int REWARD_COUNT = 5;
    using StoryImages = std::array<__StoryImgInfo__, STORY_IMAGE_COUNT>;
    // Null slots hold nothing; the filled slots come first.
    using RewardItems = std::array<engine::RefPtr<MetaEquipement>, REWARD_COUNT>;
    // A reward as the stage record writes it: (equipment definition id, quantity); id 0 is no reward.
    using RewardPairs = std::array<std::pair<int, int>, REWARD_COUNT>;

    ModelCampaignSection(int number, std::string nameTextId, engine::Vec2 mapPoint,
                         engine::Vec2 listPicturePoint, float pictureScale, const StoryImages& storyImages,
                         std::string storyTextId, std::string victoryTextId, int firstWinGold,
                         const RewardItems& rewardItems, int repeatGold, std::string armyText);

    // The opponent army in the tagged army text; empty once the army has been decoded.
    const std::string& GetArmyText() const { return armyText; }
    // The opponent army (id -1), decoded from the army text on the first call; every call gives the
    // same army, which the battle only copies.
    KV_MetaArmy* GetMetaArmy();
    // How many story images the stage shows: the records before the first id 0.
    int GetStoryImageCount() const;
    // How many reward slots hold an item.
    int GetRewardItemCount() const;

    int number;  // from 1 within the chapter
    std::string nameTextId;
    engine::Vec2 mapPoint;          // the stage screen centres the campaign map on it
    engine::Vec2 listPicturePoint;  // centre of the map cut-out shown in the stage list
    float pictureScale;             // scale of that cut-out
    StoryImages storyImages;
    std::string storyTextId;
    std::string victoryTextId;
    int firstWinGold;  // when not 0, given for the first victory instead of the reward items
    RewardItems rewardItems;
    int repeatGold;  // every later victory, and every defeat or draw

private:
    std::string armyText;
    // Made on the first request: a campaign chapter builds up to a hundred stages at once, and most
    // of them are never fought.
    engine::RefPtr<KV_MetaArmy> army;
};
