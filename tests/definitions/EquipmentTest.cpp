/*
 * Checks how equipment records become entries of the equipment table and what those entries
 * answer. A typical test joins "#"-separated records into a definition text, installs it with
 * useDefinitions, calls support::buildGameRegistries and then reads
 * ModelEquipementEnum::EQUIPMENT, whose slot 0 is the empty item and whose slot n comes from the
 * nth record. The order matters, because useDefinitions releases the previous game data and the
 * tables are filled only by the build that follows. Tables of cases write one record per row, so
 * row i is read back from slot i + 1.
 */
#include <string>

#include "../support/GameRegistries.h"
#include "DefinitionFixture.h"
#include "EquipmentRecords.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/AuraEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"

namespace {
using records::text;

using records::piece;
// A single projectile record with id 4, the id that position 8 of the full record below names.
// Without it the projectile check there would have no entry of its own to find.
std::string projectiles() {
    return "<key>ModelProjectileEffect</key><dict><key>ModelProjectileEffects</key><array><dict>" +
           text("id", "4") + text("effectType", "0") + "</dict></array></dict>";
}
}  // namespace

using Equipment = DefinitionTest;

// The 39 positions fall into 12 leading fields (0 to 11), 20 stats (12 to 31) and 7 trailing
// fields (32 to 38). Since the stats and most trailing fields hold values found nowhere else in
// the record, a reader that is off by one position fails here.
TEST_F(Equipment, AFullRecordFillsEveryFieldFromItsPosition) {
    // Position p holds a value that tells p apart: stats are 100 + their stat id.
    const std::string info =
        "2041#3#1#6#2#3#ID_EQ_2041_NAME#ID_EQ_2041_DESC#4#7#10#1#"
        "101#102#103#104#105#106#107#108#109#110#111#112#113#114#115#116#117#118#119#120#"
        "32#33#34#35#36#37#6";
    useDefinitions(records::stats() + projectiles() + records::equipment(piece(info)));
    support::buildGameRegistries();

    ModelEquipement* e = ModelEquipementEnum::EQUIPMENT[1];
    // A fatal check, since the lines after it dereference the pointer and a null would crash the
    // whole test program instead of failing one test.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 2041);
    EXPECT_EQ(e->rarity, ModelEquipement::RARITY_RARE);
    EXPECT_EQ(e->type, ModelEquipement::TYPE_WEAPON);
    EXPECT_EQ(e->genre, ModelEquipement::GENRE_SPEAR);
    EXPECT_EQ(e->largeur, 2);
    EXPECT_EQ(e->hauteur, 3);
    EXPECT_EQ(e->nameId, "ID_EQ_2041_NAME");
    EXPECT_EQ(e->detailsId, "ID_EQ_2041_DESC");
    // Projectile and attack are written as numbers but kept as pointers, so the comparison is with
    // the table entry itself: position 8 holds 4 and position 9 holds 7.
    EXPECT_EQ(e->projectile, ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[4]);
    EXPECT_EQ(e->attack, ModelAttackEnum::MODELATTACK[7]);
    EXPECT_EQ(e->spare10, 10);
    EXPECT_TRUE(e->caster);
    // Stat id n sits at position 11 + n: id 1 reads 101 from position 12 and id 20 reads 120 from
    // position 31.
    for (int id = 1; id <= 20; ++id) EXPECT_EQ(e->stats->valueOfId(id), 100 + id) << id;
    EXPECT_EQ(e->spare32, 32);
    EXPECT_EQ(e->range, 33);
    EXPECT_EQ(e->defense, 34);
    EXPECT_EQ(e->value, 35);
    EXPECT_EQ(e->picture, 36);
    EXPECT_EQ(e->reloadTime, 37);
    // With a positive reload time of its own, the getter returns the field unchanged; the fallback
    // to effects is covered by the last test.
    EXPECT_EQ(e->get_reloadTime(), 37);
    EXPECT_EQ(e->meleeSoundKind, ModelEquipement::MELEE_SOUND_SPEAR);
    EXPECT_EQ(ModelEquipementEnum::GetFromId(2041), e);
}

// Even with no equipment record at all, the build puts an entry in slot 0. Other code can
// therefore count on a non-null item when a lookup finds nothing.
TEST_F(Equipment, TheDefaultEntryIsTheEmptyItem) {
    useDefinitions("");
    support::buildGameRegistries();
    ModelEquipement* none = ModelEquipementEnum::EQUIPMENT[0];
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->id, -1);
    EXPECT_EQ(none->rarity, ModelEquipement::RARITY_COMMUN);
    EXPECT_EQ(none->type, 0);
    EXPECT_EQ(none->genre, ModelEquipement::GENRE_1HAND);
    EXPECT_EQ(none->meleeSoundKind, 3);
    EXPECT_EQ(none->nameId, "-");
    EXPECT_EQ(none->detailsId, "-");
    EXPECT_EQ(none->largeur + none->hauteur + none->value + none->defense + none->range + none->reloadTime,
              0);
    EXPECT_FALSE(none->caster);
    for (int v : none->stats->values()) EXPECT_EQ(v, 0);
    EXPECT_EQ(none->projectile, ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0]);
    EXPECT_EQ(none->attack, ModelAttackEnum::MODELATTACK[0]);
    // The default entry lives only in the table: ALL lists entries that came from records, so it
    // stays empty here.
    EXPECT_TRUE(ModelEquipementEnum::ALL.empty());
    EXPECT_EQ(ModelEquipementEnum::GetFromId(-1), none);
    // An id that no record has gives the empty item, not null.
    EXPECT_EQ(ModelEquipementEnum::GetFromId(1001), none);
}

TEST_F(Equipment, RecordsFillTheTableByPositionWhateverTheirIds) {
    useDefinitions(records::equipment(piece("1001") + piece("-1#4") + piece("250") + piece("1001#2")));
    support::buildGameRegistries();
    struct Case {
        int slot, id, rarity;
    };
    // Slots follow file order, neither sorted nor indexed by id: 250 is the third record and lands
    // in slot 3. Records that stop after the id read rarity 0.
    const Case cases[] = {{1, 1001, 0}, {2, -1, 4}, {3, 250, 0}, {4, 1001, 2}};
    for (const auto& c : cases) {
        ASSERT_NE(ModelEquipementEnum::EQUIPMENT[c.slot], nullptr) << c.slot;
        EXPECT_EQ(ModelEquipementEnum::EQUIPMENT[c.slot]->id, c.id) << c.slot;
        EXPECT_EQ(ModelEquipementEnum::EQUIPMENT[c.slot]->rarity, c.rarity) << c.slot;
    }
    // Slots past the last record stay null, unlike slot 0, so code that walks the table has to
    // check each entry.
    EXPECT_EQ(ModelEquipementEnum::EQUIPMENT[5], nullptr);
    // The record of id -1 has its slot but is not in ALL; a duplicate id finds the first record.
    EXPECT_EQ(ModelEquipementEnum::ALL.size(), 3u);
    EXPECT_EQ(ModelEquipementEnum::GetFromId(250), ModelEquipementEnum::EQUIPMENT[3]);
    EXPECT_EQ(ModelEquipementEnum::GetFromId(1001), ModelEquipementEnum::EQUIPMENT[1]);
    // Slot 2 also has id -1, yet the lookup must still give the empty item of slot 0.
    EXPECT_EQ(ModelEquipementEnum::GetFromId(-1), ModelEquipementEnum::EQUIPMENT[0]);
}

TEST_F(Equipment, RecordsFromThe500thOnAreFoundByIdButHaveNoSlot) {
    std::string list;
    // Record k gets id 10000 + k, so an id shows which record it came from. Record 499 is the last
    // to get a slot; 500 and 501 are kept in ALL alone, which is where the lookups at the end must
    // find them.
    for (int k = 1; k <= 501; ++k) list += piece(std::to_string(10000 + k));
    useDefinitions(records::equipment(list));
    support::buildGameRegistries();
    ASSERT_NE(ModelEquipementEnum::EQUIPMENT[499], nullptr);
    EXPECT_EQ(ModelEquipementEnum::EQUIPMENT[499]->id, 10499);
    EXPECT_EQ(ModelEquipementEnum::EQUIPMENT[500], nullptr);
    EXPECT_EQ(ModelEquipementEnum::ALL.size(), 501u);
    EXPECT_EQ(ModelEquipementEnum::GetFromId(10500)->id, 10500);
    EXPECT_EQ(ModelEquipementEnum::GetFromId(10501)->id, 10501);
}

TEST_F(Equipment, ShortOrBrokenRecordsReadMissingPositionsAsZeroAndBadSlotsAsNone) {
    struct Case {
        const char* info;
        int id, rarity, genre, value, meleeSound;
        const char* name;
        int attackSlot;  // the attack the piece ends up with
        bool caster;
    };
    // Missing text reads as "" and a missing melee sound as 0, which differs from the "-" and 3 of
    // the empty item. Caster is true only for a 1 at position 11: the 2 in the record of id 6
    // gives false. The empty record still takes a slot, otherwise every later row would be
    // compared with the wrong entry.
    const Case cases[] = {
        {"5#2", 5, 2, 0, 0, 0, "", 0, false},
        {"", 0, 0, 0, 0, 0, "", 0, false},
        {"x#y#z", 0, 0, 0, 0, 0, "", 0, false},
        // attack slot 27 is empty and 99 is outside the table: both give the default attack
        {"6#1#1#1#0#0#N#D#0#27#0#2", 6, 1, 1, 0, 0, "N", 0, false},
        {"7#1#1#1#0#0#N#D#-3#99#0#1", 7, 1, 1, 0, 0, "N", 0, true},
        {"8#1#1#1#0#0#N#D#0#5#0#1#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#12", 8, 1, 1, 12, 0, "N", 5,
         true},
        // runs of "#" cut as one, so the 7 lands on position 1
        {"9###########################################7", 9, 7, 0, 0, 0, "", 0, false},
    };
    std::string list;
    for (const auto& c : cases) list += piece(c.info);
    useDefinitions(records::equipment(list));
    support::buildGameRegistries();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ModelEquipement* e = ModelEquipementEnum::EQUIPMENT[static_cast<int>(i) + 1];
        ASSERT_NE(e, nullptr) << c.info;
        EXPECT_EQ(e->id, c.id) << c.info;
        EXPECT_EQ(e->rarity, c.rarity) << c.info;
        EXPECT_EQ(e->genre, c.genre) << c.info;
        EXPECT_EQ(e->value, c.value) << c.info;
        EXPECT_EQ(e->meleeSoundKind, c.meleeSound) << c.info;
        EXPECT_EQ(e->nameId, c.name) << c.info;
        EXPECT_EQ(e->attack, ModelAttackEnum::MODELATTACK[c.attackSlot]) << c.info;
        // This holds for every row, including the one that writes projectile -3: a slot outside
        // the table falls back to the default projectile, as it does for attacks.
        EXPECT_EQ(e->projectile, ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0]) << c.info;
        EXPECT_EQ(e->caster, c.caster) << c.info;
    }
}

TEST_F(Equipment, GenreQueries) {
    struct Case {
        int genre;
        bool range, artillery, elemental;
    };
    // Two rows are easy to get wrong when changing the queries: GENRE_ARTILLERY_1CASE does not
    // count as artillery, and GENRE_CREATURE_ALL counts as elemental although the human, golem and
    // octopod creatures do not.
    const Case cases[] = {
        {ModelEquipement::GENRE_1HAND, false, false, false},
        {ModelEquipement::GENRE_BOW, true, false, false},
        {ModelEquipement::GENRE_MUSKET, true, false, false},
        {ModelEquipement::GENRE_PISTOL, true, false, false},
        {ModelEquipement::GENRE_SPEAR, false, false, false},
        {ModelEquipement::GENRE_STAFF, false, false, false},
        {ModelEquipement::GENRE_ARTILLERY_9CASE, false, true, false},
        {ModelEquipement::GENRE_ARTILLERY_6CASE, false, true, false},
        {ModelEquipement::GENRE_ARTILLERY_3CASE, false, true, false},
        {ModelEquipement::GENRE_ARTILLERY_1CASE, false, false, false},
        {ModelEquipement::GENRE_CREATURE_HUMAN, false, false, false},
        {ModelEquipement::GENRE_CREATURE_GOLEM, false, false, false},
        {ModelEquipement::GENRE_CREATURE_FIREELEMENTAL, false, false, true},
        {ModelEquipement::GENRE_CREATURE_WATERELEMENTAL, false, false, true},
        {ModelEquipement::GENRE_CREATURE_POISONELEMENTAL, false, false, true},
        {ModelEquipement::GENRE_CREATURE_THUNDERELEMENTAL, false, false, true},
        {ModelEquipement::GENRE_CREATURE_OCTOPOD, false, false, false},
        {ModelEquipement::GENRE_CREATURE_ALL, false, false, true},
    };
    std::string list;
    // All the pieces share id 1, so they can be told apart only by slot; a lookup by id would
    // return the first one each time.
    for (const auto& c : cases) list += piece("1#1#0#" + std::to_string(c.genre));
    useDefinitions(records::equipment(list));
    support::buildGameRegistries();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ModelEquipement* e = ModelEquipementEnum::EQUIPMENT[static_cast<int>(i) + 1];
        EXPECT_EQ(e->IsRange(), cases[i].range) << cases[i].genre;
        EXPECT_EQ(e->isArtillery(), cases[i].artillery) << cases[i].genre;
        EXPECT_EQ(e->isElemental(), cases[i].elemental) << cases[i].genre;
        EXPECT_FALSE(e->IsMythic()) << cases[i].genre;
    }
}

// No fixture is needed, because both functions work from the rarity number alone and touch no
// registry.
TEST(EquipmentRarity, ColoursAndTexts) {
    struct Case {
        int rarity;
        engine::Color3B colour;
        const char* text;
    };
    // Rarity 5 has its own colour but shares the common text, while 0 takes both colour and text
    // from the common rarity.
    const Case cases[] = {
        {1, {255, 255, 255}, "ID_COMMUN_TEXT"}, {2, {9, 205, 7}, "ID_UNCOMMUN_TEXT"},
        {3, {4, 204, 254}, "ID_RARE_TEXT"},     {4, {135, 16, 247}, "ID_LEGENDARY_TEXT"},
        {5, {255, 153, 0}, "ID_COMMUN_TEXT"},   {0, {255, 255, 255}, "ID_COMMUN_TEXT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelEquipement::RarityColor(c.rarity), c.colour) << c.rarity;
        EXPECT_STREQ(ModelEquipement::RarityTextId(c.rarity), c.text) << c.rarity;
    }
}

namespace {
// The definition a pair should name, read straight from the kind's table (kind 0: none).
SpecialEffect* named(int kind, int id) {
    // The result may be null for a known kind too, when the slot of that id is empty. Only the
    // three kinds that the cases expect to resolve are listed.
    switch (kind) {
        case 1:
            return AuraEnum::AURA[id];
        case 7:
            return StatsModifierEnum::STATS_MODI[id];
        case 8:
            return TimedEffectEnum::TIME_EFFECT[id];
        default:
            return nullptr;
    }
}
}  // namespace

TEST_F(Equipment, EffectPairsNameASlotOfTheirKindsTable) {
    struct Case {
        const char* text;
        int kind0, id0, kind1, id1;
    };
    // The text is kind, id, kind, id, and each pair fills its own slot: in the third row the -1
    // leaves slot 0 null and timed effect 12 still goes to slot 1 instead of moving up.
    const Case cases[] = {
        {"8[KK]3[KK]-1[KK]0", 8, 3, 0, 0},
        {"1[KK]2[KK]7[KK]1", 1, 2, 7, 1},
        {"-1[KK]0[KK]8[KK]12", 0, 0, 8, 12},  // the second slot alone
        {"8[KK]3", 8, 3, 0, 0},               // one pair only
        {"", 0, 0, 0, 0},
        {"9[KK]1[KK]0[KK]3", 0, 0, 0, 0},    // kinds outside 1 to 8
        {"1[KK]-1[KK]8[KK]20", 0, 0, 0, 0},  // ids outside the tables
        {"8[KK]7[KK]1[KK]0", 0, 0, 1, 0},    // an empty timed slot; the default aura of slot 0
        {"junk", 0, 0, 0, 0},
    };
    std::string list;
    for (const auto& c : cases) list += piece("1#1#1#1", c.text);
    useDefinitions(records::stats() + records::effects() + records::equipment(list));
    support::buildGameRegistries();
    ASSERT_NE(TimedEffectEnum::TIME_EFFECT[3], nullptr);
    // Timed effects are stored by id, not by file order as equipment is: id 3 is the second
    // record, and filling by position would put the "StatsBoost" of id 4 in slot 3.
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[3]->name, "LifeEffect");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const ModelEquipement* e = ModelEquipementEnum::EQUIPMENT[static_cast<int>(i) + 1];
        // Comparing pointers shows that the piece refers to the table's own effect object and not
        // to a copy.
        EXPECT_EQ(e->specialEffects[0].get(), named(c.kind0, c.id0)) << c.text;
        EXPECT_EQ(e->specialEffects[1].get(), named(c.kind1, c.id1)) << c.text;
        // If the effect tables were left unbuilt, null would equal null above and the row would
        // pass without proving anything.
        if (c.kind0) {
            EXPECT_NE(e->specialEffects[0], nullptr) << c.text;
        }
        if (c.kind1) {
            EXPECT_NE(e->specialEffects[1], nullptr) << c.text;
        }
    }
}

TEST_F(Equipment, AReloadTimeOfZeroOrLessComesFromTheFirstCastingTimedEffect) {
    struct Case {
        int reload;
        const char* effects;
        int expected;
    };
    // In the fourth row -2 is not positive, effect 6 is passed over and effect 4 gives its
    // cooldown of 5. When no casting effect is found the written value comes back, so -1 stays -1.
    // The casting time modifiers of the last row do not change the result.
    const Case cases[] = {
        {0, "8[KK]2", 4},             // casting, cooldown 4
        {0, "8[KK]3", 0},             // a timed effect that is not a casting one
        {0, "1[KK]2[KK]8[KK]12", 7},  // an aura first, then casting effect 12
        {-2, "8[KK]6[KK]8[KK]4", 5},  // 6 is no casting effect; 4 is
        {3, "8[KK]2", 3},             // a reload time of its own wins
        {0, "", 0},
        {-1, "", -1},
        {0, "8[KK]0", 0},  // the default timed effect is no casting effect
        {0, "7[KK]1[KK]7[KK]2", 0},
    };
    std::string list;
    for (const auto& c : cases) {
        std::string info = "2052#1#1#7";
        // Fills positions 4 to 36, with text at the two name positions 6 and 7, so that the reload
        // time added next lands on position 37 and the sound on 38.
        for (int p = 4; p < 37; ++p) info += p == 6 || p == 7 ? "#N" : "#0";
        list += piece(info + "#" + std::to_string(c.reload) + "#0", c.effects);
    }
    useDefinitions(records::stats() + records::effects() + records::equipment(list));
    support::buildGameRegistries();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ModelEquipement* e = ModelEquipementEnum::EQUIPMENT[static_cast<int>(i) + 1];
        // The field keeps what the record says, even -2; the cooldown shows up only through the
        // getter.
        EXPECT_EQ(e->reloadTime, cases[i].reload) << cases[i].effects;
        EXPECT_EQ(e->get_reloadTime(), cases[i].expected) << cases[i].reload << " " << cases[i].effects;
    }
}
