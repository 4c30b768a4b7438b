/*
 * Runs timed effects on actors deployed in a small battle and checks what they do to life, maximum
 * life, stats and the effect list. Each test places an effect in an actor's timed list, drives it
 * with CastTimed, one call per tick, and steps the fight where a result arrives later. Countdown
 * and duration are separate counters: the first decides when an effect fires, the second when it
 * leaves the list. An effect may be released during the tick that removes it, so afterwards its
 * pointer serves only for comparison.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "EffectBattleFixture.h"
#include "effects/LifeEffect.h"
#include "effects/TimedDead.h"
#include "effects/TimedDmg.h"
#include "effects/TimedEffectEnum.h"
#include "effects/TimedMorphLarva.h"
#include "effects/TimedStatsBoost.h"

namespace effects {
namespace {

using TimedEffects = EffectBattleTest;

// A timed effect that notes the ticks on which it fires.
class TickCounter : public TimedEffect {
public:
    // Overrides CastEffect rather than Cast, so the base class's real countdown and duration logic
    // runs and only the firing is replaced.
    TickCounter(int duration, int cooldown, std::vector<int>* fired, const int* tick)
        : TimedEffect(-1, 0, duration, cooldown), fired(fired), tick(tick) {}
    // The tick is read through a pointer at the moment of firing, so the caller moves time on by
    // changing its own variable.
    void CastEffect() override { fired->push_back(*tick); }
    // Both pointers refer to locals of the test, so the effect must leave the actor's list before
    // those locals go out of scope.
    std::vector<int>* fired;
    const int* tick;
};

// Compares addresses and does not dereference the pointer, so it can be asked about an effect that
// the last pass has already released.
bool holds(const SpecialEffectManager& m, const TimedEffect* e) {
    for (const auto& t : m.timed)
        if (t.get() == e) return true;
    return false;
}

// With cooldown C the first firing comes on tick C + 1, and later ones follow every C ticks but at
// least two apart. Cooldown 3 gives 4, 7, 10, and cooldown 1 gives 2, 4, 6. A duration D of zero
// or more removes the effect on tick D + 1.
TEST_F(TimedEffects, TheCountdownFiresOnItsRhythmAndEndsTheTickAfterItsDuration) {
    struct Case {
        int duration, cooldown;
        std::vector<int> fired;
        int lastTick;  // the tick that removes it; 0 for never within 12 ticks
    };
    // The last row starts from the smallest int and behaves like cooldown 0, so counting down from
    // there must not wrap around.
    const Case cases[] = {
        {-1, 0, {1, 3, 5, 7, 9, 11}, 0},   // fires at once, then every second tick
        {-1, 1, {2, 4, 6, 8, 10, 12}, 0},  // runs down from 1 first
        {-1, 2, {3, 5, 7, 9, 11}, 0},
        {-1, 3, {4, 7, 10}, 0},  // the 4th tick, then every 3rd
        {-5, 3, {4, 7, 10}, 0},  // any negative duration is endless
        {0, 0, {1}, 1},          // zero duration: one last tick, firing only when due
        {0, 3, {}, 1},
        {2, 0, {1, 3}, 3},  // D ticks and one more at duration 0, which may fire
        {4, 3, {4}, 5},
        {-1, INT_MIN, {1, 3, 5, 7, 9, 11}, 0},
    };
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* a = actor(BattleGlobal::TEAM1);
    for (const Case& c : cases) {
        std::vector<int> fired;
        int tick = 0;
        // The list owns the effect, and the returned pointer is kept only to recognise it later.
        TimedEffect* e =
            give<TimedEffect>(a, a->effects->timed, new TickCounter(c.duration, c.cooldown, &fired, &tick));
        int removedAt = 0;
        // The loop variable is also the tick that the effect records. The loop stops at the
        // removal, and removedAt stays 0 when the effect survives all twelve ticks.
        for (tick = 1; tick <= 12 && removedAt == 0; ++tick) {
            a->effects->CastTimed();
            if (!holds(*a->effects, e)) removedAt = tick;
        }
        EXPECT_EQ(fired, c.fired) << "duration " << c.duration << " cooldown " << c.cooldown;
        EXPECT_EQ(removedAt, c.lastTick) << "duration " << c.duration << " cooldown " << c.cooldown;
        // Endless effects are still listed here. Clearing them keeps the next case to a single
        // effect and drops the pointers to fired before it goes out of scope.
        a->effects->timed.clear();
    }
}

// Removing the first entry moves the second into its place, so a pass that simply advanced its
// index would skip it. Both effects have cooldown 0 and are due in this single pass.
TEST_F(TimedEffects, AnEffectExpiringInAPassDoesNotCostTheNextOneItsTick) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* a = actor(BattleGlobal::TEAM1);
    std::vector<int> first, second;
    int tick = 1;
    TimedEffect* expiring = give<TimedEffect>(a, a->effects->timed, new TickCounter(0, 0, &first, &tick));
    give<TimedEffect>(a, a->effects->timed, new TickCounter(-1, 0, &second, &tick));
    a->effects->CastTimed();
    EXPECT_EQ(first, std::vector<int>{1});
    EXPECT_EQ(second, std::vector<int>{1}) << "the second effect is ticked in the pass the first leaves";
    EXPECT_FALSE(holds(*a->effects, expiring));
    EXPECT_EQ(a->effects->timed.size(), 1u);
}

TEST_F(TimedEffects, ALifeEffectHealsWithinOrBeyondTheMaximumOrHarmsAndShowsItsChange) {
    struct Case {
        double value;
        int maxLimit;
        double life, maxLife;
        double expected;
        const char* label;
        bool dies;
    };
    // The limit decides whether healing stops at the maximum: 90 + 50 gives 100 with NUM_LIMIT and
    // 140 with 1. Harm is not cut off at zero, so 20 - 30 leaves -10 and the actor dies. The label
    // shows the effect's value, so it reads +50 even where only 10 was gained.
    const Case cases[] = {
        {-30, 0, 20, 100, -10, "-30", true},
        {50, TimedEffectEnum::NUM_LIMIT, 90, 100, 100, "+50", false},
        {50, 1, 90, 100, 140, "+50", false},
        {-7, 1, 90, 100, 83, "-7", false},
    };
    for (const Case& c : cases) {
        auto player = army({{1, 2, 0}});
        auto enemy = army({{1, 2, 0}});
        deploy(player.get(), enemy.get());
        KV_Actor* a = actor(BattleGlobal::TEAM1);
        a->life = c.life;
        a->maxLife = c.maxLife;
        // Cooldown 0 makes the effect due on the first tick, so one pass is enough.
        give<TimedEffect>(a, a->effects->timed, new LifeEffect(3, 0, -1, 0, c.value, c.maxLimit));
        a->effects->CastTimed();
        EXPECT_DOUBLE_EQ(a->life, c.expected) << c.value << " limit " << c.maxLimit;
        EXPECT_DOUBLE_EQ(a->maxLife, c.maxLife);
        EXPECT_EQ(a->isDying, c.dies) << c.value;
        EXPECT_EQ(labels(), std::vector<std::string>{c.label});
        // Reading the last event of an empty recorder would be undefined, so the test stops here
        // if nothing was recorded.
        ASSERT_FALSE(effectRecorder.events.empty());
        EXPECT_EQ(effectRecorder.events.back().kind, "LifeEffect");
        EXPECT_EQ(effectRecorder.events.back().id, 3);

        // The label rises one row over a second, then goes.
        engine::Node* label = nullptr;
        // One label was confirmed above, so the search through the display layer has a single
        // match.
        for (engine::Node* n : BattleGlobal::instance().displayLayer->getChildren())
            if (dynamic_cast<engine::Label*>(n)) label = n;
        ASSERT_NE(label, nullptr);
        const float startY = label->getPositionY();
        EXPECT_NEAR(startY, a->getPositionY() + 59.26f, 1e-3);
        // Thirty steps are half of the label's one-second rise, so it should be half a row up. The
        // 31 that follow go one step past the end, where it must have been removed.
        fight.Step(30);
        EXPECT_NEAR(label->getPositionY(), startY + 59.26f / 2, 1.0);
        fight.Step(31);
        EXPECT_TRUE(labels().empty());
        fight.Close();
        // Recorded events outlast the fight, so without this a later case could pass on an event
        // left by an earlier one.
        effectRecorder.events.clear();
    }
}

// With cooldown 0 the six passes fire on ticks 1, 3 and 5. The first brings life to about 1.7e308,
// and a second plain addition would exceed the range of a double and give infinity. Limit 1 is
// needed, since otherwise life would stop at 100.
TEST_F(TimedEffects, AHugeLifeChangeKeepsLifeFinite) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* a = actor(BattleGlobal::TEAM1);
    a->life = a->maxLife = 100;
    give<TimedEffect>(a, a->effects->timed, new LifeEffect(3, 0, -1, 0, 1.7e308, 1));
    for (int i = 0; i < 6; ++i) a->effects->CastTimed();
    EXPECT_TRUE(std::isfinite(a->life));
    EXPECT_GT(a->life, 1e308);
}

// Follows one fuse through three stages: extension by a start effect, saturation at the largest
// int, and firing.
TEST_F(TimedEffects, TheSelfDestructTimerKillsAndStartEffectsExtendOnlyIt) {
    // The shipped slot 10 is the self-destruct fuse.
    TimedEffect* fuse = TimedEffectEnum::TIME_EFFECT[TimedEffectEnum::SLOT_SELF_DESTRUCT];
    ASSERT_NE(fuse, nullptr);
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* a = actor(BattleGlobal::TEAM1);
    TimedEffect* own = give<TimedEffect>(a, a->effects->timed, new TimedDead(fuse->id, 2, 2, 5));
    // The countdown is set apart from the cooldown of 5 to show that the extension adds to what is
    // left: 1 + 3 gives 4, while the duration goes from 2 to 5.
    own->countdown = 1;
    TimedEffect* other = give<TimedEffect>(a, a->effects->timed, new TimedDead(fuse->id + 1, 2, 2, 5));
    a->AddSelfDestructTime(3);
    EXPECT_EQ(own->duration, 5);
    EXPECT_EQ(own->countdown, 4);
    EXPECT_EQ(other->duration, 2) << "only the effect of the fuse's id";
    // Removes the effect with the other id, so that only the fuse is left for the passes below.
    a->effects->timed.erase(a->effects->timed.begin() + 1);

    own->duration = INT_MAX - 1;
    a->AddSelfDestructTime(30);
    EXPECT_EQ(own->duration, INT_MAX) << "a longer fuse stops at the largest number";

    // The fuse fires: the owner dies, once.
    own->countdown = 0;
    a->effects->CastTimed();
    EXPECT_TRUE(a->isDying);
    // The large duration keeps the fuse listed after it fired, so it can be made due again. The
    // single recorded death shows that a dying actor does not die twice.
    own->countdown = 0;
    a->effects->CastTimed();
    EXPECT_EQ(effectRecorder.deaths, std::vector<KV_Actor*>{a});
}

// The actor counts as a larva only after CheckLarva has looked at its effects, so the first
// reduction is ignored. The second takes 5 from both counters, 6 - 5 = 1. The next tick uses up
// the last one, and the tick after it fires and removes the effect.
TEST_F(TimedEffects, ALarvaGrowsWhenItsTimerFiresAndOnlyALarvaGrowsSooner) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* a = actor(BattleGlobal::TEAM1);
    TimedEffect* growth = give<TimedEffect>(a, a->effects->timed, new TimedMorphLarva(1, 1, 6, 6));
    a->ReduceLarvaTime(5);
    EXPECT_EQ(growth->duration, 6) << "not a larva yet: the actor was not one when created";
    a->CheckLarva();
    ASSERT_TRUE(a->isLarva);
    a->ReduceLarvaTime(5);
    EXPECT_EQ(growth->duration, 1);
    EXPECT_EQ(growth->countdown, 1);
    a->effects->CastTimed();
    EXPECT_TRUE(a->isLarva);
    a->effects->CastTimed();
    EXPECT_FALSE(a->isLarva) << "the countdown ran out on the second tick";
    EXPECT_TRUE(a->view->grownFace);
    EXPECT_FALSE(holds(*a->effects, growth)) << "and the duration with it";
    // The actor is grown and its growth effect is gone, so the call has nothing to shorten and
    // must simply return.
    a->ReduceLarvaTime(5);
}

// The tick only queues the damage, and the next fight step applies it. Each case lists who should
// be hit. A creature type of 0 means no filter, and a dontAffect of 0 spares nobody.
TEST_F(TimedEffects, DamageOverTimeLandsOnTheNextUpdateOnTheChosenGenres) {
    // Team 1: a human (the bearer) and an orc; team 2: a human, an orc and a skeleton.
    auto player = army({{1, 2, 0}, {1, 2, 1, ORC}});
    auto enemy = army({{1, 2, 0}, {1, 2, 1, ORC}, {1, 2, 2, SKELETON}});
    struct Case {
        int range, dmgType, creatureType, dontAffect;
        std::vector<std::pair<int, int>> hit;  // (team, creature genre)
    };
    const int human = HUMAN_GENRE, orc = ORC_GENRE, undead = UNDEAD_GENRE;
    // The narrow ranges and the unknown damage kind have empty hit lists, so not even the bearer
    // may lose life.
    const Case cases[] = {
        {TimedDmg::RANGE_EVERYONE,
         TimedDmg::DMGTYPE_DEF,
         0,
         0,
         {{1, human}, {1, orc}, {2, human}, {2, orc}, {2, undead}}},
        {TimedDmg::RANGE_EVERYONE,
         TimedDmg::DMGTYPE_DEF,
         0,
         undead,
         {{1, human}, {1, orc}, {2, human}, {2, orc}}},
        {TimedDmg::RANGE_EVERYONE, TimedDmg::DMGTYPE_DEF, human, 0, {{1, human}, {2, human}}},
        {TimedDmg::RANGE_ARMY, TimedDmg::DMGTYPE_DEF, 0, 0, {{1, human}, {1, orc}}},
        {TimedDmg::RANGE_SELF, TimedDmg::DMGTYPE_DEF, 0, 0, {}},
        {TimedDmg::RANGE_SQUAD, TimedDmg::DMGTYPE_DEF, 0, 0, {}},
        {TimedDmg::RANGE_EVERYONE, 2, 0, 0, {}},  // a damage kind the game does not know
    };
    for (const Case& c : cases) {
        deploy(player.get(), enemy.get());
        KV_Actor* bearer = find(BattleGlobal::TEAM1, human);
        // Duration 0 with cooldown 0 makes the effect fire and leave the list in the same tick.
        // The queued damage must therefore land although the effect is no longer listed.
        give<TimedEffect>(bearer, bearer->effects->timed,
                          new TimedDmg(12, 3, 0, 0, c.range, nullptr, "-", {}, c.dmgType, 10, c.creatureType,
                                       c.dontAffect, "-", {}));
        std::vector<KV_Actor*> all = everyone();
        std::vector<double> before, beforeMax;
        for (KV_Actor* a : all) {
            before.push_back(a->life);
            beforeMax.push_back(a->maxLife);
        }
        bearer->effects->CastTimed();
        EXPECT_TRUE(bearer->effects->timed.empty()) << "a zero duration ends on its first tick";
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(all[i]->life, before[i]) << "not before the next update";
        fight.Step(1);
        for (const auto& [team, genre] : c.hit) {
            KV_Actor* v = find(team, genre);
            const std::size_t i = std::find(all.begin(), all.end(), v) - all.begin();
            EXPECT_DOUBLE_EQ(v->life, before[i] - 10)
                << "range " << c.range << " team " << team << " " << genre;
            EXPECT_DOUBLE_EQ(v->maxLife, beforeMax[i] - 10) << "a direct loss takes maximum life too";
        }
        // Counts everyone whose life changed. The loop above proves that the expected actors were
        // hit, and this count proves that nobody else was.
        std::size_t hitCount = 0;
        for (std::size_t i = 0; i < all.size(); ++i) hitCount += all[i]->life != before[i];
        EXPECT_EQ(hitCount, c.hit.size()) << "range " << c.range << " creature " << c.creatureType;
        fight.Close();
    }
}

TEST_F(TimedEffects, ASpecialHitOverTimeUsesTheEffectsValuesAgainstEachResistance) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = actor(BattleGlobal::TEAM1);
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    const double life = foe->life;
    // The recruit resists slash 2 and nothing else: 12 fire plus (9 - 2) slash.
    give<TimedEffect>(
        bearer, bearer->effects->timed,
        new TimedDmg(2, 3, -1, 0, TimedDmg::RANGE_EVERYONE,
                     stats({{ModelStats::ATTACK_FIRE, 12}, {ModelStats::ATTACK_SLASH, 9}}).get(), "-", {},
                     TimedDmg::DMGTYPE_SPECIAL, 0, 0, 0, "-", {}));
    // The first tick is enough because the cooldown is 0. The step afterwards applies the hit, as
    // with direct damage.
    bearer->effects->CastTimed();
    fight.Step(1);
    EXPECT_DOUBLE_EQ(foe->life, life - 19);
    EXPECT_DOUBLE_EQ(foe->maxLife, life) << "a special hit takes life only";
}

// Two firings of 2 slash give each orc 4, in both teams, because boosts add to the bonus stats
// already there. The creature filter applies to the bearer as well. The holy boost has no filter,
// so its army range alone explains why it gives nothing.
TEST_F(TimedEffects, AStatsBoostForEveryoneAccumulatesAndNarrowerRangesGiveNothing) {
    auto player = army({{1, 2, 0}, {1, 2, 1, ORC}});
    auto enemy = army({{1, 2, 0, ORC}});
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = find(BattleGlobal::TEAM1, HUMAN_GENRE);
    give<TimedEffect>(
        bearer, bearer->effects->timed,
        new TimedStatsBoost(18, 4, -1, 0, stats({{ModelStats::ATTACK_SLASH, 2}}).get(),
                            ModelEquipement::GENRE_CREATURE_ORC, TimedStatsBoost::RANGE_EVERYONE, "-", {}));
    give<TimedEffect>(bearer, bearer->effects->timed,
                      new TimedStatsBoost(8, 4, -1, 0, stats({{ModelStats::ATTACK_HOLY, 5}}).get(), 0,
                                          TimedStatsBoost::RANGE_ARMY, "-", {}));
    for (int i = 0; i < 3; ++i) bearer->effects->CastTimed();  // fires on ticks 1 and 3
    EXPECT_EQ(bearer->bonusStats->valueOfId(ModelStats::ATTACK_SLASH), 0) << "the human bearer is no orc";
    EXPECT_EQ(find(BattleGlobal::TEAM1, ORC_GENRE)->bonusStats->valueOfId(ModelStats::ATTACK_SLASH), 4);
    EXPECT_EQ(actor(BattleGlobal::TEAM2)->bonusStats->valueOfId(ModelStats::ATTACK_SLASH), 4);
    for (KV_Actor* a : everyone()) EXPECT_EQ(a->bonusStats->valueOfId(ModelStats::ATTACK_HOLY), 0);
}

TEST_F(TimedEffects, CastingEffectsFollowTheCastingTimeModifiersAndAuras) {
    // The staff brings the shipped casting firestorm (slot 2, cooldown 4).
    auto player = army({{1, 2, 0, battle::RECRUIT, FIRE_STAFF}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* caster = actor(BattleGlobal::TEAM1);
    ASSERT_EQ(caster->effects->timed.size(), 1u);
    // A reference to the effect itself, not to its list entry, so it stays valid when the next
    // effect added makes the vector reallocate.
    TimedEffect& storm = *caster->effects->timed[0];
    ASSERT_TRUE(TimedEffectEnum::IsCastingTimedEffect(storm.id));
    ASSERT_EQ(storm.GetCooldown(), 4);
    std::vector<int> fired;
    int tick = 0;
    // No tick runs in this test, so the recorder remains empty. The effect is here only as a timed
    // effect whose id is not a casting one.
    TimedEffect* plain =
        give<TimedEffect>(caster, caster->effects->timed, new TickCounter(-1, 4, &fired, &tick));

    // Assigning replaces the whole modifier list, so each charge-up works with exactly one
    // modifier. The first takes one turn from the cooldown of 4.
    caster->effects->castTimeModifiers = {
        engine::adopt(new StatsModifier(1, StatsModifier::TYPE_CASTINGTIME, -1, 0))};
    caster->effects->CastChargeUp(caster);
    EXPECT_EQ(storm.cooldown, 3);
    EXPECT_EQ(storm.countdown, 3);
    EXPECT_EQ(plain->cooldown, 4) << "only casting effects follow the casting time";
    caster->effects->castTimeModifiers = {
        engine::adopt(new StatsModifier(1, StatsModifier::TYPE_CASTINGTIME, -5, 0))};
    caster->effects->CastChargeUp(caster);
    EXPECT_EQ(storm.cooldown, 2) << "never below two";
    EXPECT_EQ(storm.countdown, 2);

    struct Case {
        double delta;
        int cooldown, countdown, expectedCooldown, expectedCountdown;
    };
    // The last row shows the cap: the cooldown goes from 4 to 5, and the countdown would go from 5
    // to 6 but stops at 5. In the first row 3 - 2 would leave 1, which is raised to 2.
    const Case cases[] = {
        {-2, 6, 3, 4, 2},    // shorter: the countdown not below two
        {-1.5, 6, 5, 4, 3},  // the whole part of the sums
        {3, 6, 5, 9, 8},    {3, 6, 6, 9, 9}, {2, 4, 4, 6, 6},
        {5, 4, 1, 9, 6},    {1, 4, 5, 5, 5},  // a lengthened countdown stops at the new cooldown
    };
    for (const Case& c : cases) {
        // Both counters are overwritten for each case, so the result depends only on the row and
        // not on earlier shifts.
        storm.cooldown = c.cooldown;
        storm.countdown = c.countdown;
        caster->SetSpecialEffectCastTime(c.delta);
        EXPECT_EQ(storm.cooldown, c.expectedCooldown) << c.delta;
        EXPECT_EQ(storm.countdown, c.expectedCountdown) << c.delta;
    }
}

}  // namespace
}  // namespace effects
