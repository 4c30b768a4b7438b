/*
 * Sets off battle effects through the events they answer to (an attack, a kill, a death, the
 * raising of undead) and checks whom they reach and when. A test deploys two small armies, moves
 * figures to known cells where distance matters, hands a bearer its effect and causes the event.
 * It then reads lives, bonus stats, recorded hits or waiting summons. The battle and the effect
 * recorder are shared through the fixture, so loops over cases clear what the last case left, or
 * close the fight before deploying again.
 */
#include <climits>
#include <string>
#include <vector>

#include "EffectBattleFixture.h"
#include "battle/Summon.h"
#include "battle/SummonManager.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelStatsEnum.h"
#include "effects/DieStats.h"
#include "effects/ExplodeDie.h"
#include "effects/OnAttackEffect.h"
#include "effects/OnKillHeal.h"
#include "effects/OnKillRaiseUndead.h"
#include "effects/OnKillStats.h"
#include "effects/OnRaiseUndeadBuff.h"
#include "effects/OnRaiseUndeadRaiseAdd.h"
#include "effects/RaiseDead.h"

namespace effects {
namespace {

class Triggers : public EffectBattleTest {
protected:
    // A team-1 actor whose squad holds two.
    KV_Actor* squadMate() {
        // The size is matched exactly, so in an army with squads of one and of two the search
        // passes over the lone figure.
        for (KV_Actor* a : everyone())
            if (a->team == BattleGlobal::TEAM1 && a->Squad()->actors.size() == 2) return a;
        // ADD_FAILURE marks the test as failed but does not leave the function, so a team-1 actor
        // is still returned and the caller can carry on.
        ADD_FAILURE() << "no squad of two";
        return actor(BattleGlobal::TEAM1);
    }
};

// Attacks seven times per case, noting which attacks add an event to the recorder and whom that
// event lists. A wait time of 3 strikes on attacks 3 and 6; a wait time of 0 acts like 1 and
// strikes on every attack.
TEST_F(Triggers, AnAttackTriggerStrikesItsAreaOnEveryWaitTimeThAttack) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}, {1, 2, 1}, {1, 2, 2}});
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = actor(BattleGlobal::TEAM1);
    place(bearer, 20, 2);
    std::vector<KV_Actor*> foes;
    for (KV_Actor* a : everyone())
        if (a->team == BattleGlobal::TEAM2) foes.push_back(a);
    place(foes[0], 21, 2);  // the target
    place(foes[1], 21, 3);  // the row above it
    place(foes[2], 23, 2);  // out of reach
    auto area = engine::adopt(new ModelAttack(90, ModelAttack::TYPE_SINGLEATTACK, 1, 0, 2,
                                              0));  // one column: its row and the one above
    auto none = engine::adopt(new ModelAttack(91, ModelAttack::TYPE_SINGLEATTACK, 0, 0, 0, 0));
    // Extents of INT_MAX have to be cut to the field: adding one to a coordinate such as 21 in
    // plain int would overflow.
    auto huge = engine::adopt(
        new ModelAttack(92, ModelAttack::TYPE_SINGLEATTACK, INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    struct Case {
        ModelAttack* attack;
        int waitTime;
        std::vector<int> strikes;  // attacks (1 to 7) that strike
        std::vector<KV_Actor*> hit;
    };
    // The order within hit matters, because it is compared with the order of the event's changes:
    // row 2 by rising column (20, 21, 23), then row 3. The bearer stands in the last list, so an
    // area does not spare its own side. The empty area still expects seven strikes, since an event
    // is recorded even when it changes nobody.
    const Case cases[] = {
        {area.get(), 3, {3, 6}, {foes[0], foes[1]}},
        {area.get(), 0, {1, 2, 3, 4, 5, 6, 7}, {foes[0], foes[1]}},
        {none.get(), 1, {1, 2, 3, 4, 5, 6, 7}, {}},                 // an empty area strikes nobody
        {huge.get(), 7, {7}, {bearer, foes[0], foes[2], foes[1]}},  // the whole field, row by row
    };
    auto s = stats({{ModelStats::ATTACK_SLASH, 30}});
    for (const Case& c : cases) {
        bearer->targets = {engine::RefPtr<KV_Actor>(foes[0])};
        // A trigger left from the case before would go on counting attacks and strike beside the
        // new one.
        bearer->effects->attackTriggers.clear();
        give(bearer, bearer->effects->attackTriggers,
             new OnAttackEffect(4, c.waitTime, "-", {}, c.attack, s.get(), "-"));
        std::vector<int> strikes;
        for (int attack = 1; attack <= 7; ++attack) {
            // A strike is recognised by the growth of the event list, so its size has to be read
            // before the cast.
            const std::size_t before = effectRecorder.events.size();
            bearer->effects->CastOnAttack();
            if (effectRecorder.events.size() > before) {
                strikes.push_back(attack);
                std::vector<KV_Actor*> touched;
                for (const auto& change : effectRecorder.events.back().changes)
                    touched.push_back(change.actor);
                EXPECT_EQ(touched, c.hit) << "attack " << attack;
            }
        }
        EXPECT_EQ(strikes, c.strikes) << "wait " << c.waitTime;
        // The struck lose life on the next update, once per listed entry.
        for (KV_Actor* a : everyone()) a->life = a->maxLife = 1000;
        // Life was raised to 1000 after the strikes were cast and before the step that pays them
        // out, so that even seven strikes of 30 (210) leave the struck alive to take every hit.
        // Clearing the recorder here limits the count to that step.
        effectRecorder.hits.clear();
        fight.Step(1);
        std::size_t hits = 0;
        // Hits credited to other figures during the step are left out of the count.
        for (const auto& h : effectRecorder.hits) hits += h.attacker == bearer;
        // Strikes times struck figures: 2 x 2 = 4 for the first case, 7 x 2 = 14 for the second, 0
        // for the empty area and 1 x 4 = 4 for the whole field.
        EXPECT_EQ(hits, c.strikes.size() * c.hit.size()) << "wait " << c.waitTime;
    }
}

// Runs the heals case by case in a fresh deployment, then puts stat and raise rewards together on
// one killer. CastOnKill is called directly, so no figure has to die.
TEST_F(Triggers, KillRewardsHealBuffOrRaise) {
    auto player = army({{1, 2, 0}, {1, 2, 1}, {2, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    struct Case {
        int healType, target;
        double life, maxLife;  // of every figure before
        double expectedLife, expectedMax;
        int healed;  // figures that change
    };
    // The amount is 10. REGEN stops at the maximum, so 95 of 100 ends at 100, while DEF lifts life
    // and maximum together, from 50 of 100 to 60 of 110. The squad holds 2 figures, the army 3 and
    // the field 4, which tells the targets apart by their count. An unknown target (7) or heal
    // type (5) changes nothing.
    const Case cases[] = {
        {OnKillHeal::REGEN, OnKillHeal::TARGET_SELF, 100, 100, 100, 100, 0},  // at full life stays full
        {OnKillHeal::REGEN, OnKillHeal::TARGET_SQUAD, 50, 100, 60, 100, 2},
        {OnKillHeal::DEF, OnKillHeal::TARGET_ARMY, 50, 100, 60, 110, 3},
        {OnKillHeal::REGEN, OnKillHeal::TARGET_EVERYONE, 95, 100, 100, 100, 4},  // the enemy too
        {OnKillHeal::REGEN, 7, 50, 100, 50, 100, 0},
        {5, OnKillHeal::TARGET_SELF, 50, 100, 50, 100, 0},
    };
    for (const Case& c : cases) {
        deploy(player.get(), enemy.get());
        // The killer must come from the squad of two: from a squad of one, healing the squad would
        // look the same as healing the killer.
        KV_Actor* killer = squadMate();
        for (KV_Actor* a : everyone()) {
            a->life = c.life;
            a->maxLife = c.maxLife;
        }
        give(killer, killer->effects->killTriggers,
             static_cast<OnKillEffect*>(new OnKillHeal(3, 10, c.healType, c.target)));
        killer->effects->CastOnKill();
        int healed = 0;
        for (KV_Actor* a : everyone()) {
            // Exact comparison works here because an untouched figure still holds the very values
            // assigned above.
            if (a->life == c.life && a->maxLife == c.maxLife) continue;
            ++healed;
            EXPECT_DOUBLE_EQ(a->life, c.expectedLife) << c.healType << "/" << c.target;
            EXPECT_DOUBLE_EQ(a->maxLife, c.expectedMax) << c.healType << "/" << c.target;
        }
        EXPECT_EQ(healed, c.healed) << c.healType << "/" << c.target;
        fight.Close();
    }

    deploy(player.get(), enemy.get());
    KV_Actor* killer = actor(BattleGlobal::TEAM1);
    give(killer, killer->effects->killTriggers,
         static_cast<OnKillEffect*>(new OnKillStats(1, 2, ModelStatsEnum::STATES[ModelStats::ATTACK_SLASH])));
    // With no stat named, the 5 has nowhere to go. Comparing the whole value list below, and not
    // just slash, shows that it did not land on another stat.
    give(killer, killer->effects->killTriggers, static_cast<OnKillEffect*>(new OnKillStats(2, 5, nullptr)));
    give(killer, killer->effects->killTriggers,
         static_cast<OnKillEffect*>(new OnKillRaiseUndead(9, 1, Summon::TYPE_UNDEAD)));
    // Two kills pay every reward twice: 2 x 2 gives 4 slash, and one raise per kill leaves two
    // summons waiting.
    killer->effects->CastOnKill();
    killer->effects->CastOnKill();
    EXPECT_EQ(killer->bonusStats->valueOfId(ModelStats::ATTACK_SLASH), 4);
    EXPECT_EQ(killer->bonusStats->values(), stats({{ModelStats::ATTACK_SLASH, 4}})->values())
        << "a reward naming no stat gives nothing";
    ASSERT_EQ(round().summonManager->summons.size(), 2u);
    EXPECT_EQ(round().summonManager->summons[0]->army.get(), round().team1Army.get());
    // A counting raise is the kind that sets off raise triggers, as the last test in the file
    // shows.
    EXPECT_TRUE(round().summonManager->summons[0]->countingRaise);
}

TEST_F(Triggers, AKillInBattleRewardsTheKillerOnTheSecondUpkeep) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* killer = actor(BattleGlobal::TEAM1);
    KV_Actor* victim = actor(BattleGlobal::TEAM2);
    give(killer, killer->effects->killTriggers,
         static_cast<OnKillEffect*>(new OnKillStats(1, 2, ModelStatsEnum::STATES[ModelStats::ATTACK_SLASH])));
    // The hit gets null as its first argument, and 0.4 life is little enough that it must still
    // kill. The assertion after it stops the test otherwise, since the updates would then prove
    // nothing.
    victim->life = 0.4;
    victim->specialHit(nullptr, killer);
    ASSERT_TRUE(victim->isDying);
    // The reward is not paid at the moment of the kill: slash is still 0 after the killer's first
    // update and reaches 2 on the second.
    killer->updateActor();
    EXPECT_EQ(killer->bonusStats->valueOfId(ModelStats::ATTACK_SLASH), 0);
    killer->updateActor();
    EXPECT_EQ(killer->bonusStats->valueOfId(ModelStats::ATTACK_SLASH), 2);
}

using DeathEffects = EffectBattleTest;

TEST_F(DeathEffects, AnExplosionStrikesTheCellsAroundTheBearer) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}, {1, 2, 1}, {1, 2, 2}, {1, 1, 3}});
    struct Case {
        const char* animation;
        // Reach in columns and in rows from the bearer's cell. With 1 and 0 the bomb covers
        // columns 19 to 21 of row 2, so foes 0 and 1 are hit. A negative reach counts as 0: -4 and
        // 1 leave just column 20, where foe 2 stands one row up. The fireball ignores both
        // numbers.
        int largeur, hauteur;
        std::vector<int> hit;  // foes by their cell below
    };
    // Team 1's bearer at (20, 2); foes at (19, 2), (21, 2), (20, 3), (21, 3).
    const Case cases[] = {
        {"ID_FX_BOMB_EXPLODE", 1, 0, {0, 1}},
        {"ID_FX_BOMB_EXPLODE", 1, 1, {0, 1, 2, 3}},
        {"ID_FX_BOMB_EXPLODE", 0, 0, {}},
        {"ID_FX_BOMB_EXPLODE", INT_MAX, INT_MAX, {0, 1, 2, 3}},
        {"ID_FX_BOMB_EXPLODE", -4, 1, {2}},
        {"ID_FX_FIREBALL_EXPLODE", 5, 5, {1}},  // only the figure in front
    };
    for (const Case& c : cases) {
        deploy(player.get(), enemy.get());
        KV_Actor* bearer = actor(BattleGlobal::TEAM1);
        place(bearer, 20, 2);
        std::vector<KV_Actor*> foes;
        for (KV_Actor* a : everyone())
            if (a->team == BattleGlobal::TEAM2) foes.push_back(a);
        // The position in this table is the foe's number in hit, so the two must be changed
        // together.
        const int cells[4][2] = {{19, 2}, {21, 2}, {20, 3}, {21, 3}};
        for (int i = 0; i < 4; ++i) place(foes[i], cells[i][0], cells[i][1]);
        give(
            bearer, bearer->effects->deathEffects,
            static_cast<DieEffects*>(new ExplodeDie(7, c.animation, {0.5f, 0.5f}, c.largeur, c.hauteur,
                                                    stats({{ModelStats::ATTACK_EXPLOSION, 25}}).get(), "-")));
        // The foes' life is read straight after this call without a step between, so the explosion
        // has to land within Die itself, unlike the attack trigger's strikes, which wait for an
        // update.
        bearer->Die();
        std::vector<int> hit;
        for (int i = 0; i < 4; ++i)
            if (foes[i]->life < foes[i]->maxLife) hit.push_back(i);
        EXPECT_EQ(hit, c.hit) << c.animation << " " << c.largeur << "x" << c.hauteur;
        EXPECT_TRUE(bearer->effects->deathEffects.empty()) << "each death effect fires once";
        fight.Close();
    }

    // A fireball with nobody in front hits nobody.
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = actor(BattleGlobal::TEAM1);
    place(bearer, 20, 2);
    give(bearer, bearer->effects->deathEffects,
         static_cast<DieEffects*>(new ExplodeDie(6, "ID_FX_FIREBALL_EXPLODE", {}, 0, 0,
                                                 stats({{ModelStats::ATTACK_FIRE, 20}}).get(), "-")));
    // The explosions of the cases above were recorded too, so the list has to be emptied before it
    // can show that this one hit nobody.
    effectRecorder.hits.clear();
    bearer->Die();
    EXPECT_TRUE(effectRecorder.hits.empty());
}

TEST_F(DeathEffects, ALastBlessingRaisesDarkAttackAndLifeButNotMaximumLifeAndRaiseDeadAsksForASummon) {
    auto player = army({{1, 2, 0}, {1, 2, 1, SKELETON}});
    auto enemy = army({{1, 2, 0, SKELETON}});
    deploy(player.get(), enemy.get());
    KV_Actor* bearer = find(BattleGlobal::TEAM1, HUMAN_GENRE);
    // Starting at full life makes the point of the test visible: the blessing's 5 takes undead
    // from 50 to 55, past a maximum that stays at 50.
    for (KV_Actor* a : everyone()) a->life = a->maxLife = 50;
    // Read from a record with range 1: the registry still gives it the whole field and dark attack.
    give(bearer, bearer->effects->deathEffects,
         static_cast<DieEffects*>(new DieStats(2, UNDEAD_GENRE, DieStats::RANGE_ALL,
                                               ModelStatsEnum::STATES[ModelStats::ATTACK_DARK], 1, 5)));
    give(bearer, bearer->effects->deathEffects,
         static_cast<DieEffects*>(new RaiseDead(3, 1, Summon::TYPE_UNDEAD)));
    // One death fires both effects. The blessing has reached the undead of both sides when the
    // call returns, while the raise is still a waiting summon.
    bearer->Die();
    for (KV_Actor* a : everyone()) {
        const bool undead = a->CreatureGenre() == UNDEAD_GENRE;
        EXPECT_EQ(a->bonusStats->valueOfId(ModelStats::ATTACK_DARK), undead ? 1 : 0);
        EXPECT_DOUBLE_EQ(a->life, undead ? 55 : 50);
        EXPECT_DOUBLE_EQ(a->maxLife, 50);
    }
    ASSERT_EQ(round().summonManager->summons.size(), 1u);
    EXPECT_TRUE(round().summonManager->summons[0]->countingRaise);
}

using RaiseTriggers = EffectBattleTest;

TEST_F(RaiseTriggers, ACountingRaiseFiresTheSidesTriggersAndTheExtraUndeadDoesNot) {
    auto player = army({{1, 2, 0}, {1, 2, 1}, {1, 2, 2, SKELETON}});
    auto enemy = army({{1, 2, 0, SKELETON}});
    deploy(player.get(), enemy.get());
    KV_Actor* first = nullptr;
    KV_Actor* second = nullptr;
    for (KV_Actor* a : everyone())
        if (a->team == BattleGlobal::TEAM1 && a->CreatureGenre() == HUMAN_GENRE) (first ? second : first) = a;
    // The triggers sit in the summon manager's own list and not in the bearer's effects, so each
    // one needs its owner set by hand to belong to a side.
    auto& raises = round().summonManager->raiseTriggers;
    for (KV_Actor* bearer : {first, second}) {
        engine::RefPtr<OnRaiseUndead> add = engine::adopt(new OnRaiseUndeadRaiseAdd(3));
        add->SetOwner(bearer);
        raises.push_back(add);
    }
    engine::RefPtr<OnRaiseUndead> buff = engine::adopt(new OnRaiseUndeadBuff(
        0, stats({{ModelStats::ATTACK_DARK, 1}}).get(), 5, OnRaiseUndead::RANGE_ALL, UNDEAD_GENRE));
    buff->SetOwner(first);
    raises.push_back(buff);

    auto undeadCount = [&](int team) {
        int n = 0;
        // Counts by unit id, since the skeletons deployed at the start are undead by genre as well
        // and would spoil the count.
        for (KV_Actor* a : everyone()) n += a->team == team && a->UnitId() == Summon::ID_UNDEAD;
        return n;
    };
    // A counting raise for team 1 places one undead and fires all three triggers once.
    round().team1Army->PushSummon(Summon::TYPE_UNDEAD, true);
    EXPECT_EQ(undeadCount(BattleGlobal::TEAM1), 1);
    ASSERT_EQ(round().summonManager->summons.size(), 2u) << "one more undead per RaiseAdd bearer";
    // If the extra undead counted as raises, each arrival would queue two more and the raising
    // would never end.
    for (const auto& s : round().summonManager->summons) EXPECT_FALSE(s->countingRaise);
    for (KV_Actor* a : everyone()) {
        if (a->CreatureGenre() == UNDEAD_GENRE && a->UnitId() != Summon::ID_UNDEAD) {
            EXPECT_EQ(a->bonusStats->valueOfId(ModelStats::ATTACK_DARK), 1) << "both sides' undead";
        }
    }

    // The extra undead arrive after two updates and set nothing off again.
    round().summonManager->Update();
    round().summonManager->Update();
    // The one placed at once plus one from each of the two RaiseAdd bearers.
    EXPECT_EQ(undeadCount(BattleGlobal::TEAM1), 3);
    EXPECT_TRUE(round().summonManager->summons.empty());

    // A raise for the other side, or of an immortal warrior, fires none of team 1's triggers.
    round().team2Army->PushSummon(Summon::TYPE_UNDEAD, true);
    round().summonManager->CastOnUndeadRaise(Summon::TYPE_IMMORTAL_WARRIOR, BattleGlobal::TEAM1);
    // Had team 1's triggers fired, the two RaiseAdd effects would have left summons here.
    EXPECT_TRUE(round().summonManager->summons.empty());

    // A bearer whose figure has finished dying no longer counts.
    first->effects->RemoveOnRaise();
    round().summonManager->CastOnUndeadRaise(Summon::TYPE_UNDEAD, BattleGlobal::TEAM1);
    // With first taken out, second's RaiseAdd is the one left to answer; both together would have
    // queued two.
    EXPECT_EQ(round().summonManager->summons.size(), 1u);
}

}  // namespace
}  // namespace effects
