#include <algorithm>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/Summon.h"
#include "battle/SummonManager.h"
#include "engine/Armature.h"

namespace battle {
namespace {

using DeploymentTest = BattleTest;

// What a deployed figure shows: its armature and the picture on every bone.
struct Dressing {
    engine::Armature* armature;
    std::vector<std::string> pictures;
    bool operator==(const Dressing&) const = default;
};

std::vector<Dressing> dressings() {
    std::vector<Dressing> out;
    for (const KV_Actor* a : BattleGlobal::instance().actors) {
        engine::Armature* armature = a->view->GetValidArm();
        Dressing d{armature, {}};
        for (const auto& bone : armature->getBones()) d.pictures.push_back(bone->getDisplayName());
        out.push_back(d);
    }
    return out;
}

// Figures further up the field stand behind: higher y, lower z, each z its own rank.
void expectDepthRanks() {
    std::vector<const engine::Node*> byZ;
    for (const KV_Actor* a : BattleGlobal::instance().actors) byZ.push_back(a->view->GetValidArm());
    std::sort(byZ.begin(), byZ.end(),
              [](const engine::Node* a, const engine::Node* b) { return a->getZOrder() < b->getZOrder(); });
    for (std::size_t i = 0; i < byZ.size(); ++i) {
        EXPECT_EQ(byZ[i]->getZOrder(), static_cast<int>(i));
        EXPECT_EQ(byZ[i]->getParent(), KVUtils::batchNode);
        if (i > 0) EXPECT_GE(byZ[i - 1]->getPositionY(), byZ[i]->getPositionY()) << i;
    }
}

TEST_F(DeploymentTest, FiguresStandInDepthOrderAndADeploymentAgainReusesAndDressesThemAlike) {
    auto player = army({{1, 0, 4}, {1, 2, 1}, {2, 1, 3}, {3, 2, 0}});
    auto enemy = army({{1, 2, 5}, {1, 0, 2}, {4, 1, 1}});
    driver.Setup(player.get(), enemy.get(), false);
    ASSERT_EQ(BattleGlobal::instance().actors.size(), 7u);
    expectDepthRanks();

    const std::vector<Dressing> first = dressings();
    std::vector<int> firstZ;
    for (const Dressing& d : first) firstZ.push_back(d.armature->getZOrder());
    driver.Close();
    for (const Dressing& d : first) {
        EXPECT_EQ(d.armature->getParent(), nullptr);
        EXPECT_FALSE(d.armature->isRunning());
        for (const auto& bone : d.armature->getBones()) EXPECT_FALSE(bone->getDisplay()->isRunning());
    }
    for (const ArmatureCacheEntry* e : KVUtils::armatureNormalTemplate) EXPECT_FALSE(e->inUse);

    // The same armies again: the same armatures, each for the same unit, dressed the same way and
    // standing in the same order.
    driver.Setup(player.get(), enemy.get(), false);
    EXPECT_EQ(dressings(), first);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].armature->getZOrder(), firstZ[i]) << i;
    for (const KV_Actor* a : BattleGlobal::instance().actors)
        for (const auto& bone : a->view->GetValidArm()->getBones())
            EXPECT_TRUE(bone->getDisplay()->isRunning());
}

// A summon joins a standing battle at the front's lowest row: it takes its depth rank at once,
// the others move back to make room.
TEST_F(DeploymentTest, ASummonTakesItsDepthRankWhenItJoins) {
    auto player = army({{1, 0, 4}, {2, 2, 0}});
    auto enemy = army({{1, 2, 0}, {1, 1, 1}});
    driver.Setup(player.get(), enemy.get(), false);
    driver.Round()->AddSummon(BattleGlobal::TEAM1, 0, Summon::TYPE_UNDEAD, true);
    driver.Round()->summonManager->Update();
    ASSERT_EQ(BattleGlobal::instance().actors.size(), 5u);
    expectDepthRanks();
    EXPECT_EQ(BattleGlobal::instance().actors.back()->view->GetValidArm()->getZOrder(), 4)
        << "the newcomer stands lowest on the field, in front of everyone";
}

}  // namespace
}  // namespace battle
