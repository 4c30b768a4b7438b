/*
 * Feeds hand-built animation records through the definitions loader and checks the two registries
 * made from definitions and built-in speeds. Each animation test writes its XML, calls
 * useDefinitions and then instance(), because the static tables it reads afterwards are filled by
 * that call. Lookups are checked both ways, by slot in a table of limited size and by id over the
 * whole list, with a shared default object for misses. The speed test loads no XML and relies on
 * the first lookup to build its registry.
 */
#include <string>
#include <vector>

#include "DefinitionFixture.h"
#include "EquipmentRecords.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"

namespace {
using records::text;

// A set whose ten names are "<prefix>0" ... "<prefix>9", with the given attack list (absent when
// attacks is null).
std::string animRecord(int id, const std::string& prefix, const std::string* attacks) {
    // The order of these keys is the order expected in names: animIdle is index 0,
    // animChargeUpIdle 4 and animAttackDash 9. Moving a key changes which text each field gets.
    const char* keys[] = {"animIdle",         "animWalkIdle",     "animRunIdle",    "animDie",
                          "animChargeUpIdle", "animChargeUpWalk", "animReloadIdle", "animReloadWalk",
                          "animAttackWalk",   "animAttackDash"};
    std::string out = "<dict>" + text("id", std::to_string(id));
    for (int i = 0; i < 10; ++i) out += text(keys[i], prefix + std::to_string(i));
    if (attacks) out += "<key>arrAniAtk</key><array>" + *attacks + "</array>";
    return out + "</dict>";
}
std::string anims(const std::string& recordsXml) {
    return "<key>ModelAnimEnum</key><dict><key>ModelAnim</key><array>" + recordsXml + "</array></dict>";
}
}  // namespace

using AnimSets = DefinitionTest;

TEST_F(AnimSets, NamesListTheTenMovesInOrderThenTheAttacksWithoutEmptyTexts) {
    const std::string attacks = "<string>A1</string><string></string><string>A2</string>";
    useDefinitions(anims(animRecord(26, "S", &attacks) + animRecord(7, "R", nullptr)));
    ModelAnimEnum::instance();

    // The slot is the record's own id, not its place in the XML, so the first record written lands
    // in slot 26.
    ModelAnim* set = ModelAnimEnum::MODELANI[26];
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->animIdle, "S0");
    EXPECT_EQ(set->animChargeUpIdle, "S4");
    EXPECT_EQ(set->animAttackDash, "S9");
    EXPECT_EQ(set->attackNames, (std::vector<std::string>{"A1", "A2"}));
    // Ten moves plus two attacks. The empty text between A1 and A2 takes no place, so A2 has index
    // 11 and not 12.
    ASSERT_EQ(set->names.size(), 12u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(set->names[static_cast<std::size_t>(i)], "S" + std::to_string(i));
    EXPECT_EQ(set->GetAnimOnID(10), "A1");
    EXPECT_EQ(set->GetAnimOnID(11), "A2");

    ModelAnim* noAttacks = ModelAnimEnum::GetFromId(7);
    EXPECT_TRUE(noAttacks->attackNames.empty());
    EXPECT_EQ(noAttacks->names.size(), 10u);
    struct Case {
        int index;
        const char* name;
    };
    // Without attacks the last valid index is 9. Index 10 is the first past the end, and the
    // negative and the very large index must give "-" too.
    const Case cases[] = {{0, "R0"}, {8, "R8"}, {9, "R9"}, {10, "-"}, {-1, "-"}, {1 << 30, "-"}};
    for (const auto& c : cases) EXPECT_EQ(noAttacks->GetAnimOnID(c.index), c.name) << c.index;
}

TEST_F(AnimSets, SetsSitInTheSlotOfTheirIdAndMissingSlotsGiveTheDefault) {
    useDefinitions(
        anims(animRecord(3, "T", nullptr) + animRecord(32, "X", nullptr) + animRecord(-2, "Y", nullptr)));
    ModelAnimEnum::instance();

    // No record has id 0, so slot 0 holds the default set that failed lookups return.
    ModelAnim* none = ModelAnimEnum::MODELANI[0];
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->id, -1);
    EXPECT_TRUE(none->attackNames.empty());
    for (const std::string& name : none->names) EXPECT_EQ(name, "-");

    EXPECT_EQ(ModelAnimEnum::GetFromSlot(3)->animIdle, "T0");
    EXPECT_EQ(ModelAnimEnum::GetFromSlot(4), none);  // empty slot
    EXPECT_EQ(ModelAnimEnum::GetFromSlot(32), none);
    EXPECT_EQ(ModelAnimEnum::GetFromSlot(-2), none);
    // Sets beyond the table are still found by id.
    EXPECT_EQ(ModelAnimEnum::GetFromId(32)->animIdle, "X0");
    EXPECT_EQ(ModelAnimEnum::GetFromId(-2)->animIdle, "Y0");
    EXPECT_EQ(ModelAnimEnum::GetFromId(5), none);
    // The default set is not counted here; the three are the records with ids 3, 32 and -2.
    EXPECT_EQ(ModelAnimEnum::ALL.size(), 3u);
}

using SquadSpeeds = DefinitionTest;

TEST_F(SquadSpeeds, FourBuiltInSpeedsAndUnknownIdsGiveTheNullSpeed) {
    struct Case {
        int id;
        MetaSquadSpeed* const* expected;
    };
    // The cases hold addresses of the static pointers, because the pointers themselves may not be
    // set until GetFromId has built the registry.
    const Case cases[] = {{-1, &MetaSquadSpeedEnum::SPEED_NULL}, {0, &MetaSquadSpeedEnum::SPEED_HOLD},
                          {1, &MetaSquadSpeedEnum::SPEED_SLOW},  {2, &MetaSquadSpeedEnum::SPEED_FAST},
                          {3, &MetaSquadSpeedEnum::SPEED_NULL},  {7, &MetaSquadSpeedEnum::SPEED_NULL}};
    for (const auto& c : cases) {
        MetaSquadSpeed* speed = MetaSquadSpeedEnum::GetFromId(c.id);  // builds the registry on first use
        // Without this check a null speed would equal a null expectation and the case would pass
        // for nothing.
        ASSERT_NE(*c.expected, nullptr);
        EXPECT_EQ(speed, *c.expected) << c.id;
    }

    struct Speed {
        int id, value;
        const char* name;
    };
    // Rows follow the registry's order, which starts with the null speed, so a speed's index is
    // its id plus one.
    const Speed table[] = {{-1, 0, "-"},
                           {0, 0, "ID_SQUAD_SPEED_HOLD"},
                           {1, 1, "ID_SQUAD_SPEED_SLOW"},
                           {2, 2, "ID_SQUAD_SPEED_FAST"}};
    ASSERT_EQ(MetaSquadSpeedEnum::ALL_SPEED.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(MetaSquadSpeedEnum::ALL_SPEED[i]->id, table[i].id);
        EXPECT_EQ(MetaSquadSpeedEnum::ALL_SPEED[i]->value, table[i].value);
        EXPECT_EQ(MetaSquadSpeedEnum::ALL_SPEED[i]->name, table[i].name);
    }
    EXPECT_EQ(MetaSquadSpeedEnum::ALL_SPEED[0], MetaSquadSpeedEnum::SPEED_NULL);
}
