/*
 * Runs the data pool's whole cycle on a temporary data folder: it writes a definitions file,
 * installs the registries, prepares the game data and checks that references between registries
 * resolve, then releases the data and checks that the tables are empty again.
 */
#include "../app/TempDataRoot.h"
#include "EffectDefinitions.h"
#include "effects/DieStats.h"
#include "effects/GameRegistries.h"

using EffectDataPool = EffectTest;

TEST_F(EffectDataPool, PreparingTheGameDataBuildsTheEffectRegistriesAfterTheStatsAndAttacksTheyReferTo) {
    TempDataRoot root;
    root.write(
        "config/PrepareData.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + allStatKinds() +
            records::section("dieEffect", "dieEffect", record({{"id", "2"}, {"type", "DieStats"}, {"value", "3"}})) +
            records::section("onAttackEffect", "onAttackEffect", record({{"id", "1"}, {"modelAttack", "11"}})) +
            records::section("TimedEffect", "TimedEffect",
                      record({{"id", "5"}, {"type", "DeadEffect"}, {"CD", "4"}})) +
            "</dict></plist>");
    DataPool& pool = Singleton<DataPool>::instance();
    // Whatever an earlier test prepared is dropped first, so the checks below see this file's
    // records.
    pool.releaseGameData();
    std::string error;
    InstallGameRegistries();
    pool.prepareGameData(&error);
    ASSERT_EQ(error, "");

    const auto* bless = static_cast<const DieStats*>(DieEffectEnum::DIE_EFFECTS[2]);
    ASSERT_NE(bless, nullptr);
    ASSERT_NE(bless->stat, nullptr);
    EXPECT_EQ(bless->stat->id, ModelStats::ATTACK_DARK);
    ASSERT_NE(OnAttackEffectEnum::ON_ATTACK_EFFECT[1], nullptr);
    EXPECT_EQ(OnAttackEffectEnum::ON_ATTACK_EFFECT[1]->attack->id, 2);  // slot 11: the 3x2 cannon splash
    EXPECT_TRUE(TimedEffectEnum::IsCastingTimedEffect(5));
    // These five registries have no section in the file, yet each must still get its default
    // entry.
    const std::vector<const SpecialEffect*> defaults = {
        AuraEnum::AURA[0], OnKillEffectEnum::ON_KILL_EFFECT[0], OnRaiseUndeadEnum::ON_RAISE_UNDEAD[0],
        OnStartEffectEnum::ON_START_EFFECT[0], StatsModifierEnum::STATS_MODI[0]};
    for (const SpecialEffect* slotZero : defaults) EXPECT_NE(slotZero, nullptr);

    pool.releaseGameData();
    // Release clears the tables down to slot 0, default entry included, so pointers such as bless
    // must not be used from here on.
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[5], nullptr);
    EXPECT_EQ(AuraEnum::AURA[0], nullptr);
    EXPECT_TRUE(DieEffectEnum::ALL.empty());
}
