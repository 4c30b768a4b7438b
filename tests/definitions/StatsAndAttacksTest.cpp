/*
 * Checks the registries of stat kinds and of attack shapes from both of their sides: a table
 * indexed by slot and a list searched by id. The stat cases write a modelStats section, put it in
 * use with useDefinitions and then call instance(), which fills the static table and list the
 * expectations read. The attack case needs no records, because that table is built in. Both
 * registries start with a default entry of id -1 in slot 0, and a failed look-up returns what
 * stands there.
 */
#include <string>

#include "DefinitionFixture.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "model/MetaStatsList.h"

namespace {
std::string statRecord(int id, int type) {
    return "<dict><key>id</key><integer>" + std::to_string(id) + "</integer><key>type</key><integer>" +
           std::to_string(type) + "</integer></dict>";
}
std::string allStats() {
    std::string records;
    // Ids 1 to 10 get type 1 and ids 11 to 20 type 2, so id 10 is the last of the first type.
    for (int id = 1; id <= 20; ++id) records += statRecord(id, id <= 10 ? 1 : 2);
    return records;
}
}  // namespace

using StatsRegistry = DefinitionTest;

TEST_F(StatsRegistry, EveryStatSitsInTheSlotOfItsIdAndTheDefaultStaysInSlotZero) {
    useDefinitions(records::section("modelStats", "modelStats", allStats()));
    ModelStatsEnum::instance();
    for (int id = 1; id <= 20; ++id) {
        ASSERT_NE(ModelStatsEnum::STATES[id], nullptr) << id;
        EXPECT_EQ(ModelStatsEnum::STATES[id]->id, id);
    }
    EXPECT_EQ(ModelStatsEnum::STATES[0]->id, -1);
    EXPECT_EQ(ModelStatsEnum::GetFromId(-1)->id, -1);
    // An unknown id gives the very object in slot 0, so callers get an entry instead of null.
    EXPECT_EQ(ModelStatsEnum::GetFromId(77), ModelStatsEnum::STATES[0]);
    EXPECT_EQ(ModelStatsEnum::ALL.size(), 20u);
}

TEST_F(StatsRegistry, DuplicatesLookUpTheFirstWhileTheTableHoldsTheLast) {
    // Records are taken in order: the second id 3 overwrites slot 3, while a search by id meets
    // the first one earlier in the list.
    useDefinitions(records::section("modelStats", "modelStats", statRecord(3, 10) + statRecord(3, 20) + statRecord(0, 5)));
    ModelStatsEnum::instance();
    EXPECT_EQ(ModelStatsEnum::GetFromId(3)->type, 10);
    EXPECT_EQ(ModelStatsEnum::STATES[3]->type, 20);
    // A record of id 0 replaces the default entry, so failed look-ups now return it.
    EXPECT_EQ(ModelStatsEnum::GetFromId(99)->id, 0);
}

TEST_F(StatsRegistry, IdsOutsideTheTableAreKeptOutOfItAndMissingSectionsLeaveTheDefault) {
    useDefinitions(records::section("modelStats", "modelStats",
                           statRecord(21, 1) + statRecord(-5, 1) + statRecord(1000000, 1) + "<string>x</string>" +
                               statRecord(4, 1)));
    ModelStatsEnum::instance();
    EXPECT_EQ(ModelStatsEnum::ALL.size(), 3u);  // reading stops at the element that is no record
    EXPECT_EQ(ModelStatsEnum::GetFromId(21)->id, 21);
    EXPECT_EQ(ModelStatsEnum::STATES[21], nullptr);
    // An index below or above the table is read here on purpose: the table answers null for it, so
    // a caller need not check the range first.
    EXPECT_EQ(ModelStatsEnum::STATES[-5], nullptr);
    EXPECT_EQ(ModelStatsEnum::STATES[4], nullptr);

    useDefinitions("");
    ModelStatsEnum::instance();
    EXPECT_TRUE(ModelStatsEnum::ALL.empty());
    EXPECT_EQ(ModelStatsEnum::GetFromId(1)->id, -1);
}

TEST_F(StatsRegistry, StatListsReadThroughTheirKinds) {
    useDefinitions(records::section("modelStats", "modelStats", allStats()) +
                   "<key>spell</key><dict><key>atkFire</key><integer>7</integer></dict>");
    ModelStatsEnum::instance();
    MetaStatsList fire(MetaStatsList::ValuesFromRecord(Singleton<DataPool>::instance().definitions.get("spell")));
    // The key atkFire belongs to stat id 5; the other nineteen ids have no key in the record and
    // read 0.
    for (int id = 1; id <= 20; ++id) EXPECT_EQ(fire.valueOfId(id), id == 5 ? 7 : 0) << id;
    EXPECT_EQ(fire.get_fireAttack(), 7);

    MetaStatsList list;
    ModelStats* slashResist = ModelStatsEnum::STATES[11];
    list.AddValue(5, slashResist);
    EXPECT_EQ(list.get_slashResist(), 5);
    list.RemoveValue(5, slashResist);
    EXPECT_EQ(list.get_slashResist(), 0);
    // Kinds outside 1 to 20 read nothing and change nothing.
    ModelStats outside(21, 0);
    list.AddValue(3, &outside);
    list.SetValue(3, nullptr);
    EXPECT_EQ(list.GetStatsValue(&outside), 0);
    EXPECT_EQ(list.GetStatsValue(ModelStatsEnum::STATES[0]), 0);
    for (int v : list.values()) EXPECT_EQ(v, 0);
}

using AttackRegistry = DefinitionTest;

TEST_F(AttackRegistry, TheBuiltInTableFillsItsSlotsInIdOrder) {
    ModelAttackEnum::instance();
    struct Case {
        int slot, id, type, ahead, behind, rows, above;
    };
    // Slot and id differ here: slot 1 holds the attack of id 6 and slot 7 that of id 3. Code that
    // refers to an attack must therefore know which of the two numbers it has.
    const Case cases[] = {
        {0, -1, -1, 0, 0, 0, 0},
        {1, 6, ModelAttack::TYPE_MELEESPLASHATTAQUE, 1, 0, 2, 0},
        {7, 3, ModelAttack::TYPE_SPLASHCANON, 3, 0, 1, 0},
        {11, 2, ModelAttack::TYPE_SPLASHCANON, 3, 0, 2, 0},
        {17, 19, ModelAttack::TYPE_MINEEXPLODE, 0, 1, 1, 0},
        {21, 10, ModelAttack::TYPE_MELEESPLASHATTAQUE, 1, 0, 3, 0},
        {23, 18, ModelAttack::TYPE_BUFFSQUAD_SINGLEATTACK, 0, 0, 0, 0},
        {25, 17, ModelAttack::TYPE_BUFFEVERYONE, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ModelAttack* a = ModelAttackEnum::MODELATTACK[c.slot];
        ASSERT_NE(a, nullptr) << c.slot;
        EXPECT_EQ(a->id, c.id) << c.slot;
        EXPECT_EQ(a->type, c.type) << c.slot;
        EXPECT_EQ(a->columnsAhead, c.ahead) << c.slot;
        EXPECT_EQ(a->columnsBehind, c.behind) << c.slot;
        EXPECT_EQ(a->rows, c.rows) << c.slot;
        EXPECT_EQ(a->rowsAbove, c.above) << c.slot;
    }
    for (int slot = 26; slot < 30; ++slot) EXPECT_EQ(ModelAttackEnum::MODELATTACK[slot], nullptr);
    EXPECT_EQ(ModelAttackEnum::GetFromId(6), ModelAttackEnum::MODELATTACK[1]);
    EXPECT_EQ(ModelAttackEnum::GetFromId(26), ModelAttackEnum::MODELATTACK[0]);
    ASSERT_EQ(ModelAttackEnum::ALL.size(), 25u);
    // The list, unlike the slots, runs in id order, with id i + 1 at index i and the default left
    // out.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(ModelAttackEnum::ALL[static_cast<std::size_t>(i)]->id, i + 1);
}
