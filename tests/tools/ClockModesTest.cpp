// The battle clock may jump over the frames in which only moves and animations go on; the battle
// must come out exactly as when every frame is stepped. Every campaign stage is fought against the
// starter army and against a full army, in both modes, and the reports and logs are compared byte
// for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/FullArmy.h"
#include "BattleSetup.h"
#include "KvOptions.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "definitions/ModelCampaignSection.h"
#include "engine/Director.h"
#include "figures/KVUtilsArmature.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"

namespace {

struct Fought {
    std::string report;
    std::string log;
    uint64_t visited;  // frames run in full
};

Fought fight(BattleSetup& setup, long seed, bool stepEveryFrame) {
    setup.stepEveryFrame = stepEveryFrame;
    std::ostringstream log;
    const BattleOutcome out = setup.Run(seed, &log);
    // The battle's set-up resets the engine, which counts its frames from there.
    return {BattleSetup::JsonReport(out), log.str(), engine::Director::instance().getVisitedFrames()};
}

std::string fullArmyText(int chapter, int stage) {
    return support::fullArmyOf(chapter, stage)->Encode();
}

std::vector<std::string> everyStage() {
    std::vector<std::string> stages;
    for (bool isMain : {true, false}) {
        ModelCampaign* campaign = ModelCampaignEnum::CAMPAIGN_INFO.get();
        for (int c = 1; c <= campaign->GetChapterCount(isMain); ++c)
            for (int s = 1; s <= campaign->GetSectionCount(c, isMain); ++s)
                stages.push_back(std::string(isMain ? "main:" : "branch:") + std::to_string(c) + ":" +
                                 std::to_string(s));
    }
    return stages;
}

class ClockModes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        KvOptions options;
        options.dataDir = KV_SOURCE_DIR "/data";
        applyKvOptions(options);
    }
    static void TearDownTestSuite() { KVUtils::Armature_Uninstall(); }

    // Fights the battle in both modes; the jumping one must match and visit fewer frames.
    void expectSameBattle(BattleSetup& setup, long seed, const std::string& what) {
        const Fought stepped = fight(setup, seed, true);
        const Fought jumped = fight(setup, seed, false);
        EXPECT_EQ(jumped.report, stepped.report) << what << " seed " << seed;
        EXPECT_EQ(jumped.log, stepped.log) << what << " seed " << seed;
        EXPECT_LT(jumped.visited, stepped.visited) << what << " seed " << seed;
        ++battles;
    }
    int battles = 0;
};

TEST_F(ClockModes, EveryStageAgainstTheStarterAndAFullArmyComesOutTheSameInBothModes) {
    BattleSetup probe;
    std::string error;
    ASSERT_TRUE(probe.Load({}, &error)) << error;
    const std::vector<std::string> stages = everyStage();
    ASSERT_GE(stages.size(), 61u);
    const std::string full[] = {fullArmyText(3, 2), fullArmyText(3, 6)};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        BattleOptions options;
        options.stage = stages[i];
        BattleSetup starter;
        ASSERT_TRUE(starter.Load(options, &error)) << error;
        // Seeds change only the sound variants and equal choices; two of them per stage, and the
        // double speed on every third stage, which halves every animation.
        expectSameBattle(starter, 1, stages[i] + " starter army");
        expectSameBattle(starter, 7 + static_cast<long>(i), stages[i] + " starter army");
        if (i % 3 == 0) {
            options.fast = true;
            BattleSetup fast;
            ASSERT_TRUE(fast.Load(options, &error)) << error;
            expectSameBattle(fast, 2, stages[i] + " starter army, double speed");
            options.fast = false;
        }
        options.player = full[i % 2];
        BattleSetup strong;
        ASSERT_TRUE(strong.Load(options, &error)) << error;
        expectSameBattle(strong, 3 + static_cast<long>(i), stages[i] + " full army");
    }
    EXPECT_GT(battles, 3 * 61);
}

}  // namespace
