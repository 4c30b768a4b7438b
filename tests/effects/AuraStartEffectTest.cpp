/*
 * Puts auras and start effects on actors in freshly deployed battles, triggers them through
 * CastAura, and checks whom they reach and how life, stats, range and reload times change. The
 * order in a test is deploy, set known values, give the effect to its bearer, cast, and then
 * compare; removal comes after the cast because it takes back what the cast applied. Several tests
 * cast or remove twice to show that the repeat changes nothing.
 */
#include <string>
#include <vector>

#include "EffectBattleFixture.h"
#include "effects/Aura.h"
#include "effects/OnStartEffect.h"
#include "effects/OnStartEffectEnum.h"

namespace effects {
namespace {

using Auras = EffectBattleTest;

// Leaves the two arguments before genre at 0; the reload test needs them and builds its aura
// directly.
Aura* newAura(int range, int life, int rangeBonus, int genre, MetaStatsList* s = nullptr) {
    return new Aura(40, range, s, life, rangeBonus, 0, 0, genre);
}

TEST_F(Auras, EachRangeReachesItsActorsThroughItsGenreFilter) {
    // Team 1: squad 1 a human bearer and an orc, squad 2 an orc; team 2: a human and a skeleton.
    auto player = army({{1, 2, 0}, {1, 2, 1, ORC}, {2, 2, 0, ORC}});
    auto enemy = army({{1, 2, 0}, {1, 2, 1, SKELETON}});
    struct Case {
        int range, genre;
        int expected;  // how many actors gain 1 slash attack
        const char* what;
    };
    // The orc filter over the army skips the human bearer and finds one orc in squad 1 and one in
    // squad 2, hence 2. The human filter over the whole field counts the bearer and one enemy.
    const Case cases[] = {
        {Aura::RANGE_SELF, 0, 1, "the bearer"},
        {Aura::RANGE_SELF, ORC_GENRE, 0, "a self aura whose filter the bearer fails does nothing"},
        {Aura::RANGE_SQUAD, 0, 2, "the bearer's squad"},
        {Aura::RANGE_SQUAD, ORC_GENRE, 1, "the squad's orc"},
        {Aura::RANGE_ARMY, ORC_GENRE, 2, "the army's orcs"},
        {Aura::RANGE_ENNEMYARMY, 0, 2, "the other army"},
        {Aura::RANGE_ALL, HUMAN_GENRE, 2, "every human on the field"},
        {Aura::RANGE_ALL_ELEMENTAL, 0, 0, "no elementals on this field"},
        {99, 0, 0, "an unknown range"},
    };
    for (const Case& c : cases) {
        // Both armies are reused, but deploying them again for each case gives actors without the
        // bonus of the case before.
        deploy(player.get(), enemy.get());
        KV_Actor* bearer = find(BattleGlobal::TEAM1, HUMAN_GENRE);
        auto s = stats({{ModelStats::ATTACK_SLASH, 1}});
        give(bearer, bearer->effects->auras, newAura(c.range, 0, 0, c.genre, s.get()));
        bearer->CastAura();
        bearer->CastAura();  // acts once
        int gained = 0;
        for (KV_Actor* a : everyone()) {
            const int v = a->bonusStats->valueOfId(ModelStats::ATTACK_SLASH);
            // Checked per actor because the sum alone could hide an error: one actor gaining 2 and
            // another 0 would still add up to 2.
            EXPECT_TRUE(v == 0 || v == 1) << c.what;
            gained += v;
        }
        EXPECT_EQ(gained, c.expected) << c.what;
        fight.Close();
    }
}

TEST_F(Auras, ANegativeLifeAuraKillsTheWeakAndItsRemovalGivesLifeBackToSurvivorsOnly) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}, {1, 2, 1}});
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = actor(BattleGlobal::TEAM1);
    KV_Actor* weak = actor(BattleGlobal::TEAM2, 0, 0);
    KV_Actor* strong = actor(BattleGlobal::TEAM2, 0, 1);
    // With an aura of -40 the weak actor falls from 30 to -10 and dies, while the strong one drops
    // from 100 to 60.
    weak->life = weak->maxLife = 30;
    strong->life = strong->maxLife = 100;
    give(bearer, bearer->effects->auras, newAura(Aura::RANGE_ENNEMYARMY, -40, 0, 0));
    bearer->CastAura();
    EXPECT_TRUE(weak->isDying);
    EXPECT_DOUBLE_EQ(strong->life, 60);
    EXPECT_DOUBLE_EQ(strong->maxLife, 60);
    EXPECT_EQ(effectRecorder.deaths, std::vector<KV_Actor*>{weak});

    strong->life = 50;  // wounded meanwhile
    // Removal adds the 40 back to the current values instead of restoring saved ones: life goes
    // from 50 to 90 and the maximum from 60 to 100.
    bearer->effects->RemoveAura();
    bearer->effects->RemoveAura();  // gives back once
    EXPECT_DOUBLE_EQ(strong->life, 90);
    EXPECT_DOUBLE_EQ(strong->maxLife, 100);
    EXPECT_DOUBLE_EQ(weak->life, -10) << "the fallen get nothing back";
    // Guards the next line, since back() on an empty vector is undefined.
    ASSERT_FALSE(effectRecorder.events.empty());
    EXPECT_EQ(effectRecorder.events.back().kind, "Aura");
}

TEST_F(Auras, RangeAndReloadBonusesKeepTheirFloorsAndComeBackOnRemoval) {
    // A caster with the shipped casting firestorm beside the bearer, a swordsman behind.
    auto player = army({{1, 2, 0}, {1, 2, 1, battle::RECRUIT, FIRE_STAFF}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* caster = nullptr;
    KV_Actor* sword = nullptr;
    // The staff brings a timed effect and the sword does not, so an empty list tells the two
    // apart. The conditional picks which of the two pointers is assigned.
    for (KV_Actor* a : everyone())
        if (a->team == BattleGlobal::TEAM1) (a->effects->timed.empty() ? sword : caster) = a;
    ASSERT_TRUE(caster && sword);
    // A caster was chosen for having a timed effect, so the first element exists once the
    // assertion has passed.
    TimedEffect& storm = *caster->effects->timed[0];
    caster->reloadTime = caster->reloadCountdown = 6;
    storm.cooldown = storm.countdown = 6;
    // A reach of 2 with a bonus of -3 would give -1, which is what brings the floor of 1 into
    // play.
    sword->range = 2;
    KV_Actor* bearer = sword;
    // The aura covers the squad, so the sword that bears it is affected along with the caster. It
    // has no stat list and changes no life.
    give(bearer, bearer->effects->auras, new Aura(41, Aura::RANGE_SQUAD, nullptr, 0, -3, -2, -1, 0));
    bearer->CastAura();
    EXPECT_EQ(sword->range, 1) << "never below one column";
    EXPECT_EQ(sword->reloadTime, 0) << "a sword neither casts nor shoots";
    EXPECT_EQ(caster->reloadTime, 4);
    EXPECT_EQ(caster->reloadCountdown, 4);
    EXPECT_EQ(storm.cooldown, 4);
    EXPECT_EQ(storm.countdown, 4);

    // Lowering the countdown before the removal separates it from the reload time: the time
    // returns from 4 to 6, while the countdown must stay at 1.
    caster->reloadCountdown = 1;
    bearer->effects->RemoveAura();
    EXPECT_EQ(sword->range, 4) << "taking back -3 adds 3 to the floored reach";
    EXPECT_EQ(caster->reloadTime, 6);
    EXPECT_EQ(caster->reloadCountdown, 1) << "the countdown runs on";
    EXPECT_EQ(storm.cooldown, 6);
}

using StartEffects = EffectBattleTest;

TEST_F(StartEffects, CountingStartEffectsGrowTheBearerByTheCountedUnits) {
    // Twelve figures on team 1 (nine humans, three orcs), two orcs on team 2.
    std::vector<Placement> mine;
    // The first six figures go to squad 1 and the rest to squad 2. Within a squad, i % 3 and i % 6
    // give six different cells, from (0, 0) to (2, 5). The orcs are the last three, all in squad
    // 2.
    for (int i = 0; i < 12; ++i) mine.push_back({1 + i / 6, i % 3, i % 6, i < 9 ? battle::RECRUIT : ORC});
    struct Case {
        int count, genre;
        int team;  // the bearer's side
        double gain;
    };
    // The gain is 10 life per counted unit: twelve allies give 120, three orcs 30, and the two
    // orcs of team 2 give 20. COUNT_ALL and the unknown count 7 add nothing.
    const Case cases[] = {
        {OnStartEffect::COUNT_ALLIES, 0, BattleGlobal::TEAM1, 120},
        {OnStartEffect::COUNT_ALLIES, ORC_GENRE, BattleGlobal::TEAM1, 30},
        {OnStartEffect::COUNT_ALLIES, 0, BattleGlobal::TEAM2, 20},
        // The enemies' count looks at the first side whoever bears it.
        {OnStartEffect::COUNT_ENEMIES, ORC_GENRE, BattleGlobal::TEAM2, 30},
        {OnStartEffect::COUNT_ENEMIES, ORC_GENRE, BattleGlobal::TEAM1, 30},
        {OnStartEffect::COUNT_ALL, 0, BattleGlobal::TEAM1, 0},
        {7, 0, BattleGlobal::TEAM1, 0},
    };
    for (const Case& c : cases) {
        engine::RefPtr<KV_MetaArmy> twelve = engine::adopt(new KV_MetaArmy(1));
        for (auto& squad : twelve->squads) squad->speed = MetaSquadSpeedEnum::SPEED_SLOW;
        // Ids run on across both squads, so no two units of the army share one.
        int id = 1;
        for (const Placement& p : mine) {
            engine::RefPtr<KV_MetaUnit> unit = engine::adopt(new KV_MetaUnit(id++));
            unit->loadout->set_creatureEquip(item(p.creature).get());
            unit->loadout->set_weaponEquip(item(p.weapon).get());
            unit->ChooseAnimSet();
            unit->speed = MetaSquadSpeedEnum::SPEED_SLOW;
            ASSERT_TRUE(twelve->GetSquad(p.squad)->AddUnit(GridPos(p.x, p.y), unit.get()));
        }
        auto enemy = army({{1, 2, 0, ORC}, {1, 2, 1, ORC}});
        deploy(twelve.get(), enemy.get());
        KV_Actor* bearer = actor(c.team);
        // Life is noted before the effect is given, so the checks measure the gain alone, whatever
        // life the creature starts with.
        const double life = bearer->life, maxLife = bearer->maxLife;
        give(bearer, bearer->effects->startEffects, new OnStartEffect(12, c.genre, 10, c.count));
        bearer->CastAura();
        // If the second cast counted again, twelve allies would bring 240 instead of 120.
        bearer->CastAura();
        EXPECT_DOUBLE_EQ(bearer->life, life + c.gain) << "count " << c.count << " genre " << c.genre;
        EXPECT_DOUBLE_EQ(bearer->maxLife, maxLife + c.gain);
        fight.Close();
    }
}

TEST_F(StartEffects, TheRuleSlotsActOnTheWholeField) {
    // Shipped start effects 1 (dark for the undead), 3 (larvae), 5 (fuses) sit in their slots.
    for (int slot : {OnStartEffectEnum::SLOT_UNDEAD_DARK, OnStartEffectEnum::SLOT_LARVA_TIME,
                     OnStartEffectEnum::SLOT_SELF_DESTRUCT_TIME})
        ASSERT_NE(OnStartEffectEnum::ON_START_EFFECT[slot], nullptr) << slot;
    // Undead stand on both sides and the bearer is human, so the dark bonus must cross to the
    // enemy and must pass over the bearer itself.
    auto player = army({{1, 2, 0}, {1, 2, 1, SKELETON}});
    auto enemy = army({{1, 2, 0, SKELETON}});
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = find(BattleGlobal::TEAM1, HUMAN_GENRE);
    give(bearer, bearer->effects->startEffects, new OnStartEffect(1, 0, 0, 0));
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    // The fuse hangs on an enemy while the effect that lengthens it is borne by team 1, which
    // shows that this rule reaches the other side too.
    TimedEffect* fuse = give<TimedEffect>(foe, foe->effects->timed, new TimedEffect(10, 2, 6, 6));
    give(bearer, bearer->effects->startEffects, new OnStartEffect(5, 0, 0, 0));
    // The bearer now has both start effects, and this single cast sets off the two of them.
    bearer->CastAura();
    for (KV_Actor* a : everyone())
        EXPECT_EQ(a->bonusStats->valueOfId(ModelStats::ATTACK_DARK),
                  a->CreatureGenre() == UNDEAD_GENRE ? 1 : 0);
    EXPECT_EQ(fuse->duration, 36);
    EXPECT_EQ(fuse->countdown, 36);
}

}  // namespace
}  // namespace effects
