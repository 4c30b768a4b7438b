/*
 * Supplies definition text and a fixture for tests of the effect registries. The helpers return
 * pieces of the definitions body, which a test joins with + and hands to load(); load() puts the
 * body in use and then builds the registries from it, after which the static tables can be read.
 * Stat kinds have to be part of the body whenever a record refers to one, or the reference finds
 * no kind. The body from everySection() is shared by several tests, which rely on its exact ids
 * and values.
 */
#pragma once
// Effect tests write their definition records as key/value lists; every value is written as text, as
// the definition file's leaves are all read as text.
#include <initializer_list>
#include <string>
#include <utility>

#include "../definitions/DefinitionFixture.h"
#include "../support/DefinitionRecords.h"
#include "../support/GameRegistries.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/AuraEnum.h"
#include "effects/DieEffectEnum.h"
#include "effects/OnAttackEffectEnum.h"
#include "effects/OnKillEffectEnum.h"
#include "effects/OnRaiseUndeadEnum.h"
#include "effects/OnStartEffectEnum.h"
#include "effects/StatsModifierEnum.h"
#include "effects/TimedEffectEnum.h"

using records::record;

// The "modelStats" section with the twenty stat kinds, so that stat references resolve.
inline std::string allStatKinds() {
    std::string records;
    // The ids must run from 1 to 20 without a gap, since a stat reference such as stateIdx 9 is
    // the id of one of these records. Ids 1 to 10 are given type 1 and the rest type 2.
    for (int id = 1; id <= 20; ++id)
        records += record({{"id", std::to_string(id)}, {"type", id <= 10 ? "1" : "2"}});
    return records::section("modelStats", "modelStats", records);
}

// An aura's "gatherInfo": id, range, the twenty stat values, life, range, caster reload, ranged
// reload bonuses and genre filter.
inline std::string gatherInfo(int id, int range, int firstStat, int lifeBonus, int rangeBonus,
                              int casterReload, int rangedReload, int genre) {
    // The fields have no keys, so their order is the format: 2 leading fields, 20 stats and 5
    // trailing ones, 27 in all, joined by # with none at the end. For gatherInfo(7, range, 1, 30,
    // 2, -1, -2, 106) the text is 7, the range, 1 to 20, then 30, 2, -1, -2 and 106.
    std::string out = std::to_string(id) + "#" + std::to_string(range);
    // Each stat gets a value of its own, firstStat + s for stat id s + 1, so a reader that is off
    // by one position gives a wrong number instead of a lucky match. With firstStat 1, the value
    // of each stat equals its id.
    for (int s = 0; s < 20; ++s) out += "#" + std::to_string(firstStat + s);
    // These five come straight after the twentieth stat; a stat added or left out above would
    // shift them all.
    for (int v : {lifeBonus, rangeBonus, casterReload, rangedReload, genre}) out += "#" + std::to_string(v);
    return out;
}

// Builds every registry from the definitions in use, in the data pool's order.
inline void buildEffectRegistries() {
    // Effects point at stat kinds and attacks, so those have to be built before the effect
    // registries that look them up.
    support::buildGameRegistries();
}

// One record of every kind each section can create, plus records whose "type" creates nothing.
inline std::string everySection() {
    // The same id may appear in several sections, since each registry has its own table. Records
    // meant to create nothing are die effect 6 (Explode), kill effect 4 (stats, which differs from
    // Stats by its first letter), raise effect 3, start effect 3 (Legend) and timed effect 8
    // (Timed). The kinds from allStatKinds() are needed by stateIdx 9 and attackType 9. Changing
    // an id, a value or the number of records here breaks the slot, field and count checks of the
    // tests that load this body.
    return allStatKinds() +
           records::section(
               "AuraEnum", "Auras",
               record({{"gatherInfo", gatherInfo(7, Aura::RANGE_ARMY, 1, 30, 2, -1, -2, 106)}})) +
           records::section(
               "dieEffect", "dieEffect",
               record({{"id", "3"},
                       {"type", "DieStats"},
                       {"genreCreature", "106"},
                       {"value", "4"},
                       {"defenceBoost", "25"},
                       {"range", "1"},
                       {"atkType", "5"}}) +
                   record({{"id", "4"}, {"type", "RaiseDead"}, {"raiseTimer", "3"}, {"raiseType", "2"}}) +
                   record({{"id", "5"},
                           {"type", "ExplodeDie"},
                           {"largeur", "1"},
                           {"hauteur", "0"},
                           {"sfxId", "SFX_BOOM"},
                           {"explodId", "ID_FX_FIREBALL_EXPLODE"},
                           {"ap", "{0.5,0.25}"},
                           {"atkFire", "12"},
                           {"rssHoly", "6"}}) +
                   record({{"id", "6"}, {"type", "Explode"}})) +
           records::section("onAttackEffect", "onAttackEffect",
                            record({{"id", "2"},
                                    {"waitTime", "3"},
                                    {"modelAttack", "7"},
                                    {"effectId", "ID_FX_SLASH"},
                                    {"sfxId", "SFX_HIT"},
                                    {"ap", "{0.5,0}"},
                                    {"atkSlash", "8"},
                                    {"rssHoly", "2"}})) +
           records::section(
               "OnKillEffect", "OnKillEffect",
               record({{"id", "1"}, {"type", "Stats"}, {"ammount", "2"}, {"stateIdx", "9"}}) +
                   record({{"id", "2"},
                           {"type", "Heal"},
                           {"value", "10"},
                           {"onKillType", "1"},
                           {"onKillTarget", "3"}}) +
                   record({{"id", "3"}, {"type", "RaiseUndead"}, {"raiseTime", "4"}, {"summonType", "1"}}) +
                   record({{"id", "4"}, {"type", "stats"}})) +
           records::section("OnRaiseUndead", "OnRaiseUndead",
                            record({{"id", "1"},
                                    {"type", "Buff"},
                                    {"defModifier", "5"},
                                    {"range", "2"},
                                    {"genreCreature", "106"},
                                    {"atkDark", "3"}}) +
                                record({{"id", "2"}, {"type", "RaiseAdd"}}) +
                                record({{"id", "3"}, {"type", ""}})) +
           records::section("OnStartEffect", "OnStartEffect",
                            record({{"id", "1"},
                                    {"type", "Effect"},
                                    {"genreCreature", "106"},
                                    {"count", "1"},
                                    {"value", "10"}}) +
                                record({{"id", "2"},
                                        {"type", "Mythic"},
                                        {"attackType", "9"},
                                        {"value", "3"},
                                        {"defBoost", "20"}}) +
                                record({{"id", "3"}, {"type", "Legend"}})) +
           records::section("StatsModifierEnum", "StatsModifierEnum",
                            record({{"id", "1"}, {"smType", "0"}, {"value", "-2"}, {"limit", "4"}}) +
                                record({{"id", "2"}, {"smType", "1"}, {"value", "-500"}, {"limit", "50"}})) +
           records::section("TimedEffect", "TimedEffect",
                            record({{"id", "2"},
                                    {"type", "DmgEffect"},
                                    {"teType", "3"},
                                    {"Duration", "-1"},
                                    {"CD", "5"},
                                    {"range", "3"},
                                    {"effectId", "ID_FX_POISON"},
                                    {"apEffect", "{0.5,0.1}"},
                                    {"dmgType", "1"},
                                    {"defDmg", "15"},
                                    {"creatureType", "104"},
                                    {"dontAffectCreature", "106"},
                                    {"casterEffect", "ID_FX_CAST"},
                                    {"apCaster", "{0.25,0.75}"},
                                    {"atkPoison", "9"}}) +
                                record({{"id", "4"},
                                        {"type", "LifeEffect"},
                                        {"teType", "0"},
                                        {"Duration", "6"},
                                        {"CD", "2"},
                                        {"value", "-30"},
                                        {"maxLimit", "1"}}) +
                                record({{"id", "5"},
                                        {"type", "DeadEffect"},
                                        {"teType", "2"},
                                        {"Duration", "9"},
                                        {"CD", "8"}}) +
                                record({{"id", "6"},
                                        {"type", "StatsBoost"},
                                        {"teType", "4"},
                                        {"Duration", "-1"},
                                        {"CD", "3"},
                                        {"range", "3"},
                                        {"creatureType", "113"},
                                        {"fxId", "ID_FX_BOOST"},
                                        {"apFx", "{0.5,0.5}"},
                                        {"rssIce", "4"}}) +
                                record({{"id", "7"},
                                        {"type", "LarvaEffect"},
                                        {"teType", "1"},
                                        {"Duration", "10"},
                                        {"CD", "12"}}) +
                                record({{"id", "8"}, {"type", "Timed"}, {"Duration", "1"}, {"CD", "1"}}));
}

// Effect tests load their definitions and build the effect registries from them.
class EffectTest : public DefinitionTest {
protected:
    // Can be called again inside one test: the registries then hold what the new body says, and
    // with an empty body just their defaults. Pointers read from the tables before that call
    // should be fetched again.
    static void load(const std::string& body) {
        useDefinitions(body);
        // Has to come second, as the registries read the definitions that are in use at this
        // moment.
        buildEffectRegistries();
    }
};
