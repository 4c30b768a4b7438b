#include <algorithm>
#include <string>
#include <vector>

#include "BattleFixture.h"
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

TEST_F(DeploymentTest, FiguresStandInDepthOrderAndADeploymentAgainReusesAndDressesThemAlike) {
    auto player = army({{1, 0, 4}, {1, 2, 1}, {2, 1, 3}, {3, 2, 0}});
    auto enemy = army({{1, 2, 5}, {1, 0, 2}, {4, 1, 1}});
    driver.Setup(player.get(), enemy.get(), false);
    const std::vector<KV_Actor*> actors = BattleGlobal::instance().actors;
    ASSERT_EQ(actors.size(), 7u);

    // Figures further up the field stand behind: higher y, lower z, each z its own rank; figures
    // of one row keep the order they were deployed in.
    std::vector<const engine::Node*> byZ;
    for (const KV_Actor* a : actors) byZ.push_back(a->view->GetValidArm());
    std::sort(byZ.begin(), byZ.end(),
              [](const engine::Node* a, const engine::Node* b) { return a->getZOrder() < b->getZOrder(); });
    for (std::size_t i = 0; i < byZ.size(); ++i) {
        EXPECT_EQ(byZ[i]->getZOrder(), static_cast<int>(i));
        EXPECT_EQ(byZ[i]->getParent(), KVUtils::batchNode);
        if (i > 0) EXPECT_GE(byZ[i - 1]->getPositionY(), byZ[i]->getPositionY()) << i;
    }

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

}  // namespace
}  // namespace battle
