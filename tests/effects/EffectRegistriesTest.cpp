/*
 * Checks how definition records become effect objects and how those are found again. Each test
 * loads a body of records, which rebuilds the registries, and then reads their static tables,
 * their ALL lists and the look-ups built on them. A record's id decides its slot, its type, in the
 * sections that have one, decides the class of the object, and stat or attack references are
 * resolved to entries of the other registries. Several tests cover input at the edges: missing
 * keys, ids outside a table, duplicates and malformed text. The registries are static and shared,
 * so each test loads its own body first.
 */
#include <string>

#include "EffectDefinitions.h"
#include "effects/DieStats.h"
#include "effects/EquipmentEffectSlots.h"
#include "effects/ExplodeDie.h"
#include "effects/LifeEffect.h"
#include "effects/OnKillHeal.h"
#include "effects/OnKillRaiseUndead.h"
#include "effects/OnKillStats.h"
#include "effects/OnRaiseUndeadBuff.h"
#include "effects/RaiseDead.h"
#include "effects/TimedDmg.h"
#include "effects/TimedStatsBoost.h"
#include "model/MetaStatsList.h"

using EffectRegistries = EffectTest;

TEST_F(EffectRegistries, EverySectionFillsTheSlotOfEachRecordWithTheKindItsTypeNames) {
    load(everySection());
    // The kind picks a registry, from 1 for auras to 8 for timed effects, and the id is a slot in
    // that registry's table.
    struct Case {
        int kind, id;
        const char* name;
    };
    const Case cases[] = {
        {1, 7, "Aura"},
        {2, 3, "DieStats"},
        {2, 4, "RaiseDead"},
        {2, 5, "ExplodeDie"},
        {3, 2, "OnAttackEffect"},
        {4, 1, "OnKillStats"},
        {4, 2, "OnKillHeal"},
        {4, 3, "OnKillRaiseUndead"},
        {5, 1, "OnRaiseUndeadBuff"},
        {5, 2, "OnRaiseUndeadRaiseAdd"},
        {6, 1, "OnStartEffect"},
        {6, 2, "OnStartEffectMythic"},
        {7, 1, "StatsModifier"},
        {8, 2, "TimedDmg"},
        {8, 4, "LifeEffect"},
        {8, 5, "TimedDead"},
        {8, 6, "TimedStatsBoost"},
        {8, 7, "TimedMorphLarva"},
    };
    for (const auto& c : cases) {
        const SpecialEffect* e = EquipmentEffectForSlot(c.kind, c.id);
        ASSERT_NE(e, nullptr) << c.kind << ":" << c.id;
        // The name tells the concrete class, which the base pointer hides; the casts in later
        // tests depend on these pairs.
        EXPECT_EQ(e->name, c.name) << c.kind << ":" << c.id;
    }
    // A "type" the section does not know creates nothing at all.
    EXPECT_EQ(DieEffectEnum::DIE_EFFECTS[6], nullptr);
    // Type names are compared exactly: this record says "stats" where the section knows "Stats".
    EXPECT_EQ(OnKillEffectEnum::ON_KILL_EFFECT[4], nullptr);
    EXPECT_EQ(OnRaiseUndeadEnum::ON_RAISE_UNDEAD[3], nullptr);
    EXPECT_EQ(OnStartEffectEnum::ON_START_EFFECT[3], nullptr);
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[8], nullptr);
    // Four die records were given and one of them created nothing, so three are listed.
    EXPECT_EQ(DieEffectEnum::ALL.size(), 3u);
    EXPECT_EQ(OnKillEffectEnum::ALL.size(), 3u);
    EXPECT_EQ(OnRaiseUndeadEnum::ALL.size(), 2u);
    EXPECT_EQ(TimedEffectEnum::ALL.size(), 5u);
    // The two start kinds share one id table but are listed apart.
    ASSERT_EQ(OnStartEffectEnum::ALL.size(), 1u);
    ASSERT_EQ(OnStartEffectEnum::ALL_MYTHIC.size(), 1u);
    EXPECT_EQ(OnStartEffectEnum::ALL[0].get(), OnStartEffectEnum::ON_START_EFFECT[1]);
    EXPECT_EQ(OnStartEffectEnum::ALL_MYTHIC[0].get(), OnStartEffectEnum::ON_START_EFFECT[2]);
}

TEST_F(EffectRegistries, EmptyRegistriesHoldOnlyTheirDefaultEntries) {
    load("");
    struct Case {
        const SpecialEffect* byLookUp;
        const SpecialEffect* slotZero;
        const char* name;
    };
    // GetFromId(-1) and slot 0 must lead to the same object, since the default entry carries id
    // -1. In a section with several types, the default's name is that of the base kind and not of
    // a class a record creates.
    const Case cases[] = {
        {AuraEnum::GetFromId(-1), AuraEnum::AURA[0], "Aura"},
        {DieEffectEnum::GetFromId(-1), DieEffectEnum::DIE_EFFECTS[0], "DieEffects"},
        {OnAttackEffectEnum::GetFromId(-1), OnAttackEffectEnum::ON_ATTACK_EFFECT[0], "OnAttackEffect"},
        {OnKillEffectEnum::GetFromId(-1), OnKillEffectEnum::ON_KILL_EFFECT[0], "OnKillEffect"},
        {OnRaiseUndeadEnum::GetFromId(-1), OnRaiseUndeadEnum::ON_RAISE_UNDEAD[0], "OnRaiseUndead"},
        {OnStartEffectEnum::GetFromId(-1), OnStartEffectEnum::ON_START_EFFECT[0], "OnStartEffect"},
        {StatsModifierEnum::GetFromId(-1), StatsModifierEnum::STATS_MODI[0], "StatsModifier"},
        {TimedEffectEnum::GetFromId(-1), TimedEffectEnum::TIME_EFFECT[0], "TimedEffect"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.slotZero, nullptr) << c.name;
        EXPECT_EQ(c.byLookUp, c.slotZero) << c.name;
        EXPECT_EQ(c.slotZero->name, c.name);
    }
    // A failed look-up also lands on the default entry.
    EXPECT_EQ(TimedEffectEnum::GetFromId(3), TimedEffectEnum::TIME_EFFECT[0]);
    EXPECT_EQ(AuraEnum::GetFromId(42), AuraEnum::AURA[0]);

    // The default aura holds -1 in its plain numbers, which differs from the 0 that a record's
    // missing fields give.
    const Aura* aura = AuraEnum::AURA[0];
    EXPECT_EQ(aura->id, -1);
    EXPECT_EQ(aura->range, -1);
    EXPECT_EQ(aura->lifeBonus, -1);
    EXPECT_EQ(aura->genreFilter, -1);
    const TimedEffect* timed = TimedEffectEnum::TIME_EFFECT[0];
    EXPECT_EQ(timed->id, -1);
    EXPECT_EQ(timed->teType, -1);
    EXPECT_EQ(timed->duration, -1);
    EXPECT_EQ(timed->GetCooldown(), -1);
    const StatsModifier* modifier = StatsModifierEnum::STATS_MODI[0];
    EXPECT_EQ(modifier->type, -1);
    EXPECT_EQ(modifier->value, -1);
    EXPECT_EQ(modifier->limit, StatsModifierEnum::NUM_INFINITE);
    const OnAttackEffect* attack = OnAttackEffectEnum::ON_ATTACK_EFFECT[0];
    EXPECT_EQ(attack->waitTime, 0);
    EXPECT_EQ(attack->effectId, "-");
    EXPECT_EQ(attack->sfxId, "-");
    // The reference in the default effect is resolved as well: it is the default attack in slot 0,
    // not null.
    EXPECT_EQ(attack->attack.get(), ModelAttackEnum::MODELATTACK[0]);
    // The defaults that carry "no stats" act with twenty zeros.
    for (const MetaStatsList* stats : {aura->stats.get(), attack->stats.get()}) {
        ASSERT_NE(stats, nullptr);
        for (int v : stats->values()) EXPECT_EQ(v, 0);
    }
}

TEST_F(EffectRegistries, AuraRecordsAreReadByPosition) {
    // The second record stops after three fields: id 9, range 4 and a first stat of 5. Range 4 is
    // RANGE_SELF, as the check further down shows.
    load(allStatKinds() +
         records::section("AuraEnum", "Auras",
                   record({{"gatherInfo", gatherInfo(7, Aura::RANGE_ARMY, 1, 30, 2, -1, -2, 106)}}) +
                       record({{"gatherInfo", "9#4#5"}})));
    const Aura* a = AuraEnum::AURA[7];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 7);
    EXPECT_EQ(a->range, Aura::RANGE_ARMY);
    // gatherInfo was called with a first stat of 1, so the stat of id n holds the value n.
    for (int id = 1; id <= 20; ++id) EXPECT_EQ(a->stats->valueOfId(id), id) << id;
    // The named getters are tied to the ends of the id range: slash attack is id 1 and holy
    // resistance id 20.
    EXPECT_EQ(a->stats->get_slashAttack(), 1);
    EXPECT_EQ(a->stats->get_holyResist(), 20);
    EXPECT_EQ(a->lifeBonus, 30);
    EXPECT_EQ(a->rangeBonus, 2);
    EXPECT_EQ(a->casterReloadBonus, -1);
    EXPECT_EQ(a->rangedReloadBonus, -2);
    EXPECT_EQ(a->genreFilter, 106);
    // These come from no field of the record; a freshly read aura starts with both flags set and
    // the reserved number at 0.
    EXPECT_TRUE(a->castArmed);
    EXPECT_TRUE(a->removalArmed);
    EXPECT_EQ(a->reserved, 0);

    // A record cut short reads its missing positions as 0.
    const Aura* s = AuraEnum::AURA[9];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->range, Aura::RANGE_SELF);
    EXPECT_EQ(s->stats->valueOfId(1), 5);
    EXPECT_EQ(s->stats->valueOfId(2), 0);
    EXPECT_EQ(s->lifeBonus, 0);
    EXPECT_EQ(s->genreFilter, 0);
}

TEST_F(EffectRegistries, TimedRecordsKeepTheirCountdownAndTheirKindsFields) {
    load(everySection());
    const TimedEffect* dead = TimedEffectEnum::TIME_EFFECT[5];
    EXPECT_EQ(dead->teType, 2);
    EXPECT_EQ(dead->duration, 9);
    EXPECT_EQ(dead->GetCooldown(), 8);
    // The countdown starts at the full cooldown of 8, so a freshly read effect has the whole wait
    // before it.
    EXPECT_EQ(dead->countdown, 8);

    // The cast is unchecked and holds because record 2 has the type DmgEffect; with another type
    // these reads would be undefined.
    const auto* dmg = static_cast<const TimedDmg*>(TimedEffectEnum::TIME_EFFECT[2]);
    // A duration of -1 in the record is the endless one.
    EXPECT_EQ(dmg->duration, TimedEffectEnum::NUM_INFINITE);
    EXPECT_EQ(dmg->GetCooldown(), 5);
    EXPECT_EQ(dmg->range, TimedDmg::RANGE_EVERYONE);
    EXPECT_EQ(dmg->effectId, "ID_FX_POISON");
    // 0.1 has no exact binary form, so the coordinates are compared with a tolerance of a few
    // units in the last place.
    EXPECT_FLOAT_EQ(dmg->apEffect.x, 0.5f);
    EXPECT_FLOAT_EQ(dmg->apEffect.y, 0.1f);
    EXPECT_EQ(dmg->dmgType, TimedDmg::DMGTYPE_DEF);
    EXPECT_EQ(dmg->defDmg, 15);
    EXPECT_EQ(dmg->creatureType, 104);
    EXPECT_EQ(dmg->dontAffectCreature, 106);
    EXPECT_EQ(dmg->casterEffect, "ID_FX_CAST");
    EXPECT_FLOAT_EQ(dmg->apCaster.x, 0.25f);
    EXPECT_FLOAT_EQ(dmg->apCaster.y, 0.75f);
    EXPECT_EQ(dmg->stats->get_poisonAttack(), 9);
    EXPECT_EQ(dmg->stats->get_slashAttack(), 0);

    const auto* life = static_cast<const LifeEffect*>(TimedEffectEnum::TIME_EFFECT[4]);
    EXPECT_DOUBLE_EQ(life->value, -30.0);
    EXPECT_EQ(life->maxLimit, 1);
    EXPECT_EQ(life->duration, 6);
    EXPECT_EQ(life->GetCooldown(), 2);

    const auto* boost = static_cast<const TimedStatsBoost*>(TimedEffectEnum::TIME_EFFECT[6]);
    EXPECT_EQ(boost->range, TimedStatsBoost::RANGE_EVERYONE);
    EXPECT_EQ(boost->creatureType, 113);
    EXPECT_EQ(boost->fxId, "ID_FX_BOOST");
    EXPECT_FLOAT_EQ(boost->apFx.x, 0.5f);
    EXPECT_EQ(boost->stats->get_iceResist(), 4);
}

TEST_F(EffectRegistries, TriggerAndDeathRecordsResolveTheirStatsAndAttacks) {
    load(everySection());
    // Whatever "range" and "atkType" say, a last blessing covers everyone and raises Dark attack.
    const auto* bless = static_cast<const DieStats*>(DieEffectEnum::DIE_EFFECTS[3]);
    EXPECT_EQ(bless->range, DieStats::RANGE_ALL);
    // Compared by address: the effect refers to the shared entry of the stat table instead of
    // holding a copy.
    EXPECT_EQ(bless->stat.get(), ModelStatsEnum::STATES[ModelStats::ATTACK_DARK]);
    EXPECT_EQ(bless->genreFilter, 106);
    EXPECT_EQ(bless->value, 4);
    EXPECT_EQ(bless->defenceBoost, 25);

    const auto* raise = static_cast<const RaiseDead*>(DieEffectEnum::DIE_EFFECTS[4]);
    EXPECT_EQ(raise->raiseTimer, 3);
    EXPECT_EQ(raise->raiseType, 2);

    const auto* boom = static_cast<const ExplodeDie*>(DieEffectEnum::DIE_EFFECTS[5]);
    EXPECT_EQ(boom->largeur, 1);
    EXPECT_EQ(boom->hauteur, 0);
    EXPECT_EQ(boom->sfxId, "SFX_BOOM");
    EXPECT_EQ(boom->explodId, "ID_FX_FIREBALL_EXPLODE");
    EXPECT_FLOAT_EQ(boom->ap.y, 0.25f);
    EXPECT_EQ(boom->stats->get_fireAttack(), 12);
    EXPECT_EQ(boom->stats->get_holyResist(), 6);

    // Attack slot 7 of the built-in table is the 3x1 cannon splash.
    const OnAttackEffect* strike = OnAttackEffectEnum::ON_ATTACK_EFFECT[2];
    EXPECT_EQ(strike->waitTime, 3);
    // Not a record field: the counter starts at 0, while the wait time of 3 comes from the record.
    EXPECT_EQ(strike->attackCount, 0);
    EXPECT_EQ(strike->attack.get(), ModelAttackEnum::MODELATTACK[7]);
    EXPECT_EQ(strike->attack->columnsAhead, 3);
    EXPECT_EQ(strike->effectId, "ID_FX_SLASH");
    EXPECT_EQ(strike->sfxId, "SFX_HIT");
    EXPECT_EQ(strike->stats->get_slashAttack(), 8);
    EXPECT_EQ(strike->stats->get_holyResist(), 2);

    const auto* killStats = static_cast<const OnKillStats*>(OnKillEffectEnum::ON_KILL_EFFECT[1]);
    EXPECT_EQ(killStats->amount, 2);
    EXPECT_EQ(killStats->stat.get(), ModelStatsEnum::STATES[9]);
    const auto* heal = static_cast<const OnKillHeal*>(OnKillEffectEnum::ON_KILL_EFFECT[2]);
    EXPECT_EQ(heal->value, 10);
    // In the record these are the numbers 1 and 3: onKillType 1 is DEF and onKillTarget 3 is
    // TARGET_EVERYONE.
    EXPECT_EQ(heal->healType, OnKillHeal::DEF);
    EXPECT_EQ(heal->targetSet, OnKillHeal::TARGET_EVERYONE);
    const auto* killRaise = static_cast<const OnKillRaiseUndead*>(OnKillEffectEnum::ON_KILL_EFFECT[3]);
    EXPECT_EQ(killRaise->raiseTime, 4);
    EXPECT_EQ(killRaise->summonType, 1);

    const auto* buff = static_cast<const OnRaiseUndeadBuff*>(OnRaiseUndeadEnum::ON_RAISE_UNDEAD[1]);
    EXPECT_EQ(buff->defModifier, 5);
    // The range numbers belong to each class: here 2 covers all, while the timed effects above use
    // 3 for everyone.
    EXPECT_EQ(buff->range, OnRaiseUndead::RANGE_ALL);
    EXPECT_EQ(buff->genreFilter, 106);
    EXPECT_EQ(buff->stats->get_darkAttack(), 3);

    // The start effects are read through their lists, where the ordinary and the mythic one each
    // stand at index 0.
    const OnStartEffect* start = OnStartEffectEnum::ALL[0].get();
    EXPECT_EQ(start->genreFilter, 106);
    EXPECT_EQ(start->count, OnStartEffect::COUNT_ALLIES);
    EXPECT_EQ(start->value, 10);
    EXPECT_TRUE(start->armed);
    const OnStartEffectMythic* mythic = OnStartEffectEnum::ALL_MYTHIC[0].get();
    EXPECT_EQ(mythic->stat.get(), ModelStatsEnum::STATES[9]);
    EXPECT_EQ(mythic->value, 3);
    EXPECT_EQ(mythic->defBoost, 20);

    const StatsModifier* modifier = StatsModifierEnum::STATS_MODI[1];
    EXPECT_EQ(modifier->type, StatsModifier::TYPE_CASTINGTIME);
    EXPECT_EQ(modifier->value, -2);
    EXPECT_EQ(modifier->limit, 4);
    // smType 0 is the casting time and 1 the life.
    EXPECT_EQ(StatsModifierEnum::STATS_MODI[2]->type, StatsModifier::TYPE_LIFE);
}

TEST_F(EffectRegistries, ReferencesOutsideTheirTablesResolveToNothingAndMissingKeysToZero) {
    // Attack slot 27 is empty and 99 lies outside the table; stateIdx 21 and attackType -3 are
    // outside the stat ids 1 to 20, and record 2 of the kill effects leaves stateIdx out.
    load(allStatKinds() +
         records::section(
             "onAttackEffect", "onAttackEffect",
             record({{"id", "1"}, {"modelAttack", "27"}}) + record({{"id", "2"}, {"modelAttack", "99"}})) +
         records::section("OnKillEffect", "OnKillEffect",
                   record({{"id", "1"}, {"type", "Stats"}, {"ammount", "2"}, {"stateIdx", "21"}}) +
                       record({{"id", "2"}, {"type", "Stats"}, {"ammount", "2"}}) +
                       record({{"id", "3"}, {"type", "Heal"}, {"value", "7"}})) +
         records::section("OnStartEffect", "OnStartEffect",
                   record({{"id", "4"}, {"type", "Mythic"}, {"attackType", "-3"}, {"value", "1"}})));
    // An empty or outside attack slot strikes with the default attack, whose area is empty.
    EXPECT_EQ(OnAttackEffectEnum::ON_ATTACK_EFFECT[1]->attack.get(), ModelAttackEnum::MODELATTACK[0]);
    EXPECT_EQ(OnAttackEffectEnum::ON_ATTACK_EFFECT[2]->attack.get(), ModelAttackEnum::MODELATTACK[0]);
    // Stat ids outside 1 to 20 leave the effect without a stat, so it will raise nothing.
    EXPECT_EQ(static_cast<const OnKillStats*>(OnKillEffectEnum::ON_KILL_EFFECT[1])->stat, nullptr);
    // An absent "stateIdx" names slot 0, the default kind (id -1), which no stat list holds.
    const ModelStats* none = static_cast<const OnKillStats*>(OnKillEffectEnum::ON_KILL_EFFECT[2])->stat.get();
    // Slot 0 gives a real object, so this case differs from the null above: the effect has a stat,
    // but adding to it changes no value.
    ASSERT_NE(none, nullptr);
    MetaStatsList bonus;
    bonus.AddValue(2, none);
    for (int v : bonus.values()) EXPECT_EQ(v, 0);
    EXPECT_EQ(static_cast<const OnStartEffectMythic*>(OnStartEffectEnum::ON_START_EFFECT[4])->stat, nullptr);
    // A heal without "onKillType" and "onKillTarget" regenerates the bearer only.
    const auto* heal = static_cast<const OnKillHeal*>(OnKillEffectEnum::ON_KILL_EFFECT[3]);
    // Absent keys read as 0, and 0 is REGEN for the type and TARGET_SELF for the target.
    EXPECT_EQ(heal->healType, OnKillHeal::REGEN);
    EXPECT_EQ(heal->targetSet, OnKillHeal::TARGET_SELF);
    // Without stat kinds loaded, the blessing has no Dark attack to raise.
    load(records::section("dieEffect", "dieEffect", record({{"id", "1"}, {"type", "DieStats"}, {"value", "4"}})));
    // The second load left the stat registry without kinds, so the slot of the Dark attack is null
    // and the reference with it.
    EXPECT_EQ(static_cast<const DieStats*>(DieEffectEnum::DIE_EFFECTS[1])->stat, nullptr);
}

TEST_F(EffectRegistries, IdsOutsideTheTableStayListedAndDuplicatesLookUpTheFirst) {
    // Ids 20 and -2 lie outside the timed table, id 3 comes twice with different types, and the
    // modifier uses id 0.
    load(records::section("TimedEffect", "TimedEffect",
                   record({{"id", "20"}, {"type", "DeadEffect"}, {"CD", "4"}}) +
                       record({{"id", "-2"}, {"type", "DeadEffect"}, {"CD", "4"}}) +
                       record({{"id", "3"}, {"type", "DeadEffect"}, {"CD", "6"}}) +
                       record({{"id", "3"}, {"type", "LarvaEffect"}, {"CD", "9"}})) +
         records::section("StatsModifierEnum", "StatsModifierEnum",
                   record({{"id", "0"}, {"smType", "1"}, {"value", "40"}, {"limit", "10"}})));
    EXPECT_EQ(TimedEffectEnum::ALL.size(), 4u);
    EXPECT_EQ(TimedEffectEnum::GetFromId(20)->id, 20);
    EXPECT_EQ(TimedEffectEnum::GetFromId(-2)->id, -2);
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[20], nullptr);
    // Neither outside id may spill into slot 0, which still holds the default.
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[0]->id, -1);
    // The search by id stops at the first record of id 3, the DeadEffect; the slot was overwritten
    // by the second, the LarvaEffect.
    EXPECT_EQ(TimedEffectEnum::GetFromId(3)->name, "TimedDead");
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[3]->name, "TimedMorphLarva");
    // A record of id 0 takes the default's place, so failed look-ups now return it.
    EXPECT_EQ(StatsModifierEnum::GetFromId(5)->value, 40);
}

TEST_F(EffectRegistries, CastingTimedEffectsAreTheOnesInTheirFourSlots) {
    std::string records;
    // The ids mix casting slots (2, 4, 5) with others (1, 10, 13), so a filled slot alone is not
    // enough to count as casting.
    for (int id : {1, 2, 4, 5, 10, 13})
        records += record({{"id", std::to_string(id)}, {"type", "DeadEffect"}, {"CD", "3"}});
    load(records::section("TimedEffect", "TimedEffect", records));
    struct Case {
        int id;
        bool casting;
    };
    // Slot 12 is empty, so nothing matches it, not even the default's id -1.
    const Case cases[] = {{2, true},   {4, true},   {5, true},   {12, false}, {1, false},
                          {10, false}, {13, false}, {-1, false}, {0, false}};
    for (const auto& c : cases) EXPECT_EQ(TimedEffectEnum::IsCastingTimedEffect(c.id), c.casting) << c.id;
    // Slot 10 is filled and counts as self-destructing, though not as casting; 5 is the reverse.
    EXPECT_TRUE(TimedEffectEnum::IsSelfDestructTimedEffect(10));
    EXPECT_FALSE(TimedEffectEnum::IsSelfDestructTimedEffect(5));

    load("");
    // The body is empty now, so the slots behind these checks hold null. Asking for -1 must not
    // match by way of the default entry.
    EXPECT_FALSE(TimedEffectEnum::IsSelfDestructTimedEffect(-1));
    EXPECT_FALSE(TimedEffectEnum::IsCastingTimedEffect(-1));
    EXPECT_FALSE(OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_UNDEAD_DARK, -1));
}

TEST_F(EffectRegistries, StartEffectSlotsMatchTheIdsStoredInThem) {
    load(records::section("OnStartEffect", "OnStartEffect",
                   record({{"id", "1"}, {"type", "Effect"}}) + record({{"id", "5"}, {"type", "Mythic"}})));
    // An ordinary and a mythic effect are both found, because the two kinds share one id table.
    EXPECT_TRUE(OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_UNDEAD_DARK, 1));
    EXPECT_TRUE(OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_SELF_DESTRUCT_TIME, 5));
    EXPECT_FALSE(OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_LARVA_TIME, 3));
    // The slot is filled, but by id 1; an id that exists elsewhere in the table does not match.
    EXPECT_FALSE(OnStartEffectEnum::IsStartEffectInSlot(OnStartEffectEnum::SLOT_UNDEAD_DARK, 5));
    EXPECT_FALSE(OnStartEffectEnum::IsStartEffectInSlot(25, -1));
}

TEST_F(EffectRegistries, EquipmentPairsNameNoEffectForUnknownKindsOrSlots) {
    load(everySection());
    struct Case {
        int kind, id;
    };
    // Kinds run from 1 to 8. Within a kind, an id outside the table and an empty slot both give
    // null, so a caller cannot tell them apart.
    const Case cases[] = {
        {-1, 0}, {-1, 7},  {0, 7},  {9, 2}, {100, 1},  // no such kind
        {1, -1}, {1, 100}, {1, 8},                     // aura table: outside, outside, empty
        {2, 30}, {3, 12},  {4, 15}, {5, 5}, {6, 20},  {7, 20}, {8, 20}, {8, -5}, {8, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EquipmentEffectForSlot(c.kind, c.id), nullptr) << c.kind << ":" << c.id;
    // Slot 0 holds each registry's default entry, which a "1[KK]0" pair reaches.
    EXPECT_EQ(EquipmentEffectForSlot(1, 0), AuraEnum::AURA[0]);
    EXPECT_EQ(EquipmentEffectForSlot(8, 0)->name, "TimedEffect");
    EXPECT_EQ(EquipmentEffectForSlot(8, 4), TimedEffectEnum::GetFromId(4));
}

TEST_F(EffectRegistries, MalformedRecordsReadAsZerosAndReadingStopsAtAnElementThatIsNoRecord) {
    // What each odd text becomes: "3x" is read up to the end of its digits and gives 3, "two" and
    // "-" give 0, and a pair missing either brace gives a zero point. 99999999999 is too large for
    // an int and is held at 2147483647. The string between the records ends the reading, so the
    // LifeEffect of id 4 is not reached.
    load(records::section("TimedEffect", "TimedEffect",
                   record({{"id", "3x"},
                           {"type", "DmgEffect"},
                           {"CD", "two"},
                           {"apEffect", "{1,2"},
                           {"apCaster", "1,2}"},
                           {"atkSlash", "-"}}) +
                       record({{"id", "99999999999"}, {"type", "DeadEffect"}}) +
                       "<string>LifeEffect</string>" + record({{"id", "4"}, {"type", "LifeEffect"}})) +
         records::section("AuraEnum", "Auras",
                   "<dict><key>gatherInfo</key><array><string>5#1</string></array></dict>" +
                       record({{"gatherInfo", "6##2#"}})));
    const auto* dmg = static_cast<const TimedDmg*>(TimedEffectEnum::TIME_EFFECT[3]);
    ASSERT_NE(dmg, nullptr);
    EXPECT_EQ(dmg->GetCooldown(), 0);
    EXPECT_EQ(dmg->apEffect, engine::Vec2{});
    EXPECT_EQ(dmg->apCaster, engine::Vec2{});
    EXPECT_EQ(dmg->effectId, "");
    for (int v : dmg->stats->values()) EXPECT_EQ(v, 0);
    EXPECT_EQ(TimedEffectEnum::ALL.size(), 2u);
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[4], nullptr);
    // The clamped id is outside the table but still found through the list.
    EXPECT_EQ(TimedEffectEnum::GetFromId(2147483647)->name, "TimedDead");
    // A "gatherInfo" that is no text reads as an empty record: an aura of id 0, which takes the
    // default's slot. "##" cuts like "#", so "6##2#" is the aura of id 6 with range 2.
    ASSERT_NE(AuraEnum::AURA[0], nullptr);
    EXPECT_EQ(AuraEnum::AURA[0]->id, 0);
    EXPECT_EQ(AuraEnum::AURA[0]->range, 0);
    ASSERT_NE(AuraEnum::AURA[6], nullptr);
    EXPECT_EQ(AuraEnum::AURA[6]->range, 2);
    // After 6 and 2 the text has run out, so the first stat reads 0.
    EXPECT_EQ(AuraEnum::AURA[6]->stats->valueOfId(1), 0);
}
