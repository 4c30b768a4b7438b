/*
 * Exercises how an actor finds, lists, hits and kills its enemies by calling its methods directly
 * on a small deployed battle, without waiting for whole turns. A scan sets target and
 * targetInRange, SelectTarget turns the weapon or creature attack into the targets list, and Hit
 * or specialHit takes life from the victim. UpdateVisual ties these to the reload countdown. The
 * cases build their armies, call deploy, move actors with place, then check the fields left
 * behind. A case that runs several battles closes each one before deploying the next.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "definitions/ModelAttack.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelStats.h"

namespace battle {
namespace {

using CombatTest = BattleTest;

// Sets the actor's total of stat id (loadout plus its own list) to value.
void setTotal(KV_Actor* a, int id, int value) {
    // Only the actor's own list is written, as the difference from what the loadout gives. With 12
    // from the loadout and a wanted total of 30 the list gets 18; for a total of 0 it gets -12.
    // Changing the loadout afterwards would shift the total again.
    a->bonusStats->setValueOfId(id, value - a->Loadout()->get_stats()->valueOfId(id));
}

void zeroAllStats(KV_Actor* a) {
    // Stat ids start at 1 and COUNT is itself a valid id, hence the inclusive bound.
    for (int id = 1; id <= MetaStatsList::COUNT; ++id) setTotal(a, id, 0);
}

// Both enemies stay on the archer's row, so column distance alone decides. The dying one at column
// 11 is nearest throughout and must never count as in range.
TEST_F(CombatTest, TheRangeScanSkipsDyingEnemiesAndStopsAtTheFirstLivingOneInRange) {
    auto player = army({{1, 2, 2}});
    auto enemy = army({{1, 2, 0}, {1, 2, 1}});
    deploy(player.get(), enemy.get());
    KV_Actor* archer = actor(BattleGlobal::TEAM1);
    KV_Actor* dying = actor(BattleGlobal::TEAM2, 0, 0);
    KV_Actor* living = actor(BattleGlobal::TEAM2, 0, 1);
    archer->range = 3;
    place(archer, 10, 2);
    place(dying, 11, 2);
    dying->isDying = true;
    place(living, 14, 2);

    // From column 10 a range of 3 ends at column 13, so the living enemy at 14 is missed and
    // target still holds the dying one the scan passed.
    archer->CheckAttackRight();
    EXPECT_FALSE(archer->targetInRange) << "(14, 2) is four columns away";
    EXPECT_EQ(archer->target.get(), dying) << "the last dying enemy seen is kept";

    place(living, 12, 2);
    archer->CheckAttackRight();
    EXPECT_TRUE(archer->targetInRange);
    EXPECT_EQ(archer->target.get(), living);

    // A summoner's scan reaches fifteen columns on its own row whatever its range.
    place(living, 24, 2);
    // The earlier scan already left living as target, so it is cleared to show that this scan
    // finds it again. Column 24 is 14 columns from the archer, far beyond its range of 3.
    archer->target = nullptr;
    archer->CheckAttackRightSummon();
    EXPECT_TRUE(archer->targetInRange);
    EXPECT_EQ(archer->target.get(), living);
}

// Gives the recruit creature another attack for the duration of a case.
class AttackSwap {
public:
    // The definition is shared, so the swap reaches each actor whose creature is the recruit, not
    // just the one under test.
    explicit AttackSwap(int slot)
        : creature(ModelEquipementEnum::GetFromId(RECRUIT)), saved(creature->attack) {
        creature->attack = ModelAttackEnum::MODELATTACK[slot];
    }
    // Restoring in the destructor also covers an ASSERT that leaves the test early; otherwise
    // later tests would fight with the swapped attack.
    ~AttackSwap() { creature->attack = saved; }

private:
    // Must stay declared before saved: members are initialised in declaration order, and saved
    // reads creature->attack. Holding saved as a RefPtr keeps the original attack alive while the
    // definition points elsewhere.
    ModelEquipement* creature;
    engine::RefPtr<ModelAttack> saved;
};

// One battle is set up per attack, so targets and moved actors cannot leak from one case to the
// next.
TEST_F(CombatTest, EachAttackTypeListsItsTargets) {
    // Team 1's attacker stands at (20, 2); a friend at (21, 2); team 2's front squad (column 23)
    // holds A (23, 2), B (24, 2), C (23, 0); D stands in team 2's second squad at (27, 4).
    struct Case {
        int slot;
        const char* name;
        std::vector<std::string> expected;
    };
    // The order of each expected list matters, as whole vectors are compared. Where a squad's list
    // order applies, actors come out in the reverse of the order given to army: F (row 3) before M
    // (row 2), and A, B, C from rows 2, 1 and 0. Attacks that go row by row start at row 0
    // instead, so C precedes A.
    const Case cases[] = {
        {5, "single attack: the scanned target", {"A"}},
        {2, "first target: the first occupant ahead, a friend too", {"F"}},
        {12, "full line: every occupant of the row, nearest first", {"F", "A", "B"}},
        {4, "melee AoE: both front squads, each in its list order", {"F", "M", "A", "B", "C"}},
        {6, "squad front line: first occupant per row of the enemy front block", {"C", "A"}},
        {22, "all enemy units", {"A", "B", "C", "D"}},
        {10, "all units, team 1 first", {"F", "M", "A", "B", "C", "D"}},
        {1, "melee splash 1 x 2: the cell ahead and the one above", {"F"}},
        {11, "splash canon 3 x 2 from the target's column", {"A", "B"}},
        {3, "first three per row in the enemy blocks, front column first", {"C", "A", "B"}},
        {15, "cast on all but the undead kinds, team 1 first", {"F", "M", "A", "B", "C", "D"}},
        {17, "mine: the scanned target", {"A"}},
        {14, "squad buff: nobody is hit", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackSwap swap(c.slot);
        auto player = army({{1, 2, 2}, {1, 2, 3}});
        auto enemy = army({{1, 2, 0}, {1, 2, 1}, {1, 2, 2}, {2, 2, 3}});
        deploy(player.get(), enemy.get());
        std::map<KV_Actor*, std::string> names;
        // Actors are looked up by their starting cells, before any place call changes who stands
        // where. Column 2 of squad 1 lands on column 20 for team 1 and on column 25 for team 2.
        KV_Actor* me = grid().GetCaseFromPos(20, 2)->occupant;
        KV_Actor* friendly = grid().GetCaseFromPos(20, 3)->occupant;
        place(friendly, 21, 2);
        // The squad's column moves along with its actors, because attacks on the enemy front block
        // work from that column. Left at 25, the block would miss A, B and C.
        round().team2FirstSquad()->column = 23;
        KV_Actor* a = grid().GetCaseFromPos(25, 2)->occupant;
        KV_Actor* b = grid().GetCaseFromPos(25, 1)->occupant;
        KV_Actor* cc = grid().GetCaseFromPos(25, 0)->occupant;
        KV_Actor* d = grid().GetCaseFromPos(29, 3)->occupant;
        ASSERT_TRUE(me && friendly && a && b && cc && d);
        place(a, 23, 2);
        place(b, 24, 2);
        place(cc, 23, 0);
        place(d, 27, 4);
        names = {{me, "M"}, {friendly, "F"}, {a, "A"}, {b, "B"}, {cc, "C"}, {d, "D"}};
        // No scan runs here, so the target is set by hand for the attacks that start from it, such
        // as the single attack and the splash canon.
        me->target = a;
        me->SelectTarget();
        std::vector<std::string> got;
        // Checking count first makes an unexpected actor show up as "?" rather than letting the
        // map's operator[] add an empty name for it.
        for (const auto& t : me->targets) got.push_back(names.count(t.get()) ? names[t.get()] : "?");
        EXPECT_EQ(got, c.expected);
        driver.Close();
    }
}

TEST_F(CombatTest, BuffsHealTheLivingAndTheMorphMakesADemonWarrior) {
    auto player = army({{1, 2, 2}, {1, 2, 3}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* me = grid().GetCaseFromPos(20, 2)->occupant;
    KV_Actor* mate = grid().GetCaseFromPos(20, 3)->occupant;
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    {
        // Each block limits the life of its swap, so the recruit's own attack is back before the
        // next one is installed. Everyone starts at full life here, which makes any cap at maxLife
        // visible.
        AttackSwap swap(20);
        for (KV_Actor* a : {me, mate, foe}) a->life = a->maxLife;
        me->SelectTarget();
        EXPECT_TRUE(me->targets.empty());
        for (KV_Actor* a : {me, mate, foe})
            EXPECT_DOUBLE_EQ(a->life, a->maxLife + 10) << "uncapped, both sides";
    }
    {
        AttackSwap swap(16);
        me->SelectTarget();
        ASSERT_EQ(me->targets.size(), 1u);
        EXPECT_TRUE(me->targets[0] == me || me->targets[0] == mate) << "a random actor of its own army";
        // Emptied by hand, so that the check after the morph sees only what that later
        // SelectTarget call adds.
        me->targets.clear();
    }
    {
        AttackSwap swap(24);
        me->target = foe;
        me->SelectTarget();
        EXPECT_TRUE(me->targets.empty());
    }
    // The definitions are compared by address: the new creature and weapon must be the shared
    // table entries themselves.
    EXPECT_EQ(me->Loadout()->get_creatureEquip()->definition.get(), ModelEquipementEnum::EQUIPMENT[23]);
    EXPECT_EQ(me->Loadout()->get_weaponEquip()->definition.get(), ModelEquipementEnum::EQUIPMENT[88]);
    EXPECT_EQ(me->pendingMoves, 1) << "the turn waits for the transformation";
    driver.Step(60);
    EXPECT_EQ(me->pendingMoves, 0);
    // Life now comes from the new loadout and maxLife follows it, so the 10 extra points from the
    // first block are gone.
    EXPECT_DOUBLE_EQ(me->life, me->Loadout()->get_Defense());
    EXPECT_DOUBLE_EQ(me->maxLife, me->life);
    EXPECT_EQ(mate->Loadout()->get_creatureEquip()->definition->id, RECRUIT)
        << "a single morph spares the squad";
}

// Each kind contributes attack minus resistance, and kinds without a positive attack are skipped.
TEST_F(CombatTest, DamageIsAttackAboveResistanceSummedOverTheKindsWithAMinimumOfHalf) {
    struct Case {
        const char* name;
        std::map<int, int> attacker, victim;
        double damage;
    };
    // In the third case slash gives 30 - 10 = 20 and fire 5 - 0 = 5, together 25. In the fourth,
    // ice would give -20 + 50 = 30 if it were counted, so the expected 20 proves it is skipped.
    // Holy 5 against -5 gives 10.
    const Case cases[] = {
        {"slash 30 against resist 30",
         {{ModelStats::ATTACK_SLASH, 30}},
         {{ModelStats::RESIST_SLASH, 30}},
         0.5},
        {"slash 30 against resist 10",
         {{ModelStats::ATTACK_SLASH, 30}},
         {{ModelStats::RESIST_SLASH, 10}},
         20},
        {"kinds add up",
         {{ModelStats::ATTACK_SLASH, 30}, {ModelStats::ATTACK_FIRE, 5}},
         {{ModelStats::RESIST_SLASH, 10}},
         25},
        {"negative attack neither adds nor takes away",
         {{ModelStats::ATTACK_SLASH, 30}, {ModelStats::ATTACK_ICE, -20}},
         {{ModelStats::RESIST_SLASH, 10}, {ModelStats::RESIST_ICE, -50}},
         20},
        {"negative resistance adds to the damage",
         {{ModelStats::ATTACK_HOLY, 5}},
         {{ModelStats::RESIST_HOLY, -5}},
         10},
        {"no attack at all", {}, {}, 0.5},
    };
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* attacker = actor(BattleGlobal::TEAM1);
    KV_Actor* victim = actor(BattleGlobal::TEAM2);
    for (const Case& c : cases) {
        // All cases share one battle, so both actors are cleared first; otherwise the previous
        // case's values would still count.
        zeroAllStats(attacker);
        zeroAllStats(victim);
        for (const auto& [id, v] : c.attacker) setTotal(attacker, id, v);
        for (const auto& [id, v] : c.victim) setTotal(victim, id, v);
        // Enough life to survive every case, so the loss can be read as a plain difference.
        victim->life = 1000;
        victim->Hit(attacker);
        EXPECT_DOUBLE_EQ(1000 - victim->life, c.damage) << c.name;
    }

    // A spell's own values replace the striker's; the victim's resistances still count.
    zeroAllStats(victim);
    // The striker's slash of 100 is there to be ignored: the spell's fire of 30 less the
    // resistance of 5 gives 25.
    setTotal(victim, ModelStats::RESIST_FIRE, 5);
    MetaStatsList spell;
    spell.setValueOfId(ModelStats::ATTACK_FIRE, 30);
    setTotal(attacker, ModelStats::ATTACK_SLASH, 100);
    victim->life = 1000;
    victim->specialHit(&spell, attacker);
    EXPECT_DOUBLE_EQ(1000 - victim->life, 25);
    // Life is not reset between the two calls, so the minimum of 0.5 comes on top of the 25
    // already lost.
    victim->specialHit(nullptr, attacker);
    EXPECT_DOUBLE_EQ(1000 - victim->life, 25.5) << "a spell without values deals the minimum";
}

TEST_F(CombatTest, AKillingHitDiesOnceAndFiresTheKillersEffectsOnTheSecondUpkeep) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* attacker = actor(BattleGlobal::TEAM1);
    KV_Actor* victim = actor(BattleGlobal::TEAM2);
    zeroAllStats(attacker);
    // With all stats at 0 each hit deals exactly the minimum of 0.5, which takes a life of 0.4 to
    // about -0.1.
    zeroAllStats(victim);
    victim->life = 0.4;
    victim->Hit(attacker);
    EXPECT_TRUE(victim->isDying);
    EXPECT_TRUE(attacker->killEffectPending);
    attacker->updateActor();
    EXPECT_TRUE(attacker->killEffectPending) << "not on the first upkeep";
    attacker->updateActor();
    EXPECT_FALSE(attacker->killEffectPending);

    // A dying victim is still hit, without a second death or a second kill credit.
    victim->Hit(attacker);
    // The second hit lowers life from about -0.1 to about -0.6, so passing -0.5 shows that it
    // landed.
    EXPECT_LT(victim->life, -0.5);
    EXPECT_FALSE(attacker->killEffectPending);
}

// The turns, from 1, in which the actor lists targets while an enemy stays in range.
std::vector<int> firingTurns(KV_Actor* shooter, KV_Actor* foe, int turns) {
    // Turns are counted from the start of each call, not from the start of the battle. The target
    // is set again every turn, and targets is emptied so that one shot is not counted twice.
    std::vector<int> fired;
    for (int turn = 1; turn <= turns; ++turn) {
        shooter->target = foe;
        shooter->targetInRange = true;
        shooter->UpdateVisual(false);
        if (!shooter->targets.empty()) fired.push_back(turn);
        shooter->targets.clear();
    }
    return fired;
}

TEST_F(CombatTest, TheReloadCycleFiresEveryMaxOfReloadAndTwoPlusOneTurns) {
    struct Case {
        int reload;
        std::vector<int> turns;
    };
    // The first shot comes on turn reload + 1, later ones max(reload, 2) + 1 turns apart. Reload 3
    // fires on 4, 8, 12; reload 1 fires first on 2 and then every 3 turns: 5, 8, 11.
    const Case cases[] = {{3, {4, 8, 12}}, {1, {2, 5, 8, 11}}, {2, {3, 6, 9, 12}}};
    for (const Case& c : cases) {
        auto player = army({{1, 2, 0}});
        auto enemy = army({{1, 2, 0}});
        deploy(player.get(), enemy.get());
        KV_Actor* shooter = actor(BattleGlobal::TEAM1);
        // All three fields are set together, so the first countdown and the later ones start from
        // the same value.
        shooter->baseReloadTime = shooter->reloadTime = shooter->reloadCountdown = c.reload;
        EXPECT_EQ(firingTurns(shooter, actor(BattleGlobal::TEAM2), 12), c.turns) << "reload " << c.reload;
        driver.Close();
    }
}

TEST_F(CombatTest, AReadyShooterWaitsForATargetWithoutReloadingAgain) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* shooter = actor(BattleGlobal::TEAM1);
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    shooter->baseReloadTime = shooter->reloadTime = shooter->reloadCountdown = 2;
    // Six turns are more than the countdown of 2 needs, so the shooter is ready and idle well
    // before a target appears. It must then fire on the very first turn.
    for (int turn = 1; turn <= 6; ++turn) {
        shooter->targetInRange = false;
        shooter->UpdateVisual(false);
        EXPECT_TRUE(shooter->targets.empty());
    }
    EXPECT_EQ(firingTurns(shooter, foe, 1), std::vector<int>{1});
}

TEST_F(CombatTest, AnAttackCastWeaponStrikesWhileCountingDownOnlyWithoutATarget) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* caster = actor(BattleGlobal::TEAM1);
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    ModelEquipement* castWeapon = ModelEquipementEnum::EQUIPMENT[107];
    ASSERT_NE(castWeapon, nullptr);
    // The temporary RefPtr releases its reference at the end of the statement, so the loadout must
    // hold one of its own by then.
    caster->Loadout()->set_weaponEquip(engine::adopt(new MetaEquipement(1, castWeapon)).get());
    ASSERT_TRUE(caster->Loadout()->get_weaponEquip()->IsAttackCastWeapon());
    caster->baseReloadTime = caster->reloadTime = caster->reloadCountdown = 4;

    // The countdown goes from 4 to 3 here, then stays at 3 through three turns of striking, and
    // drops to 2 only on the turn without a target in range.
    EXPECT_TRUE(firingTurns(caster, foe, 1).empty()) << "the first turn reloads";
    EXPECT_EQ(caster->reloadCountdown, 3);
    EXPECT_EQ(firingTurns(caster, foe, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(caster->reloadCountdown, 3) << "striking does not run the countdown down";
    caster->targetInRange = false;
    caster->UpdateVisual(false);
    EXPECT_EQ(caster->reloadCountdown, 2);
}

}  // namespace
}  // namespace battle
