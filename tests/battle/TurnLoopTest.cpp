/*
 * Runs battles through the driver frame by frame to check how turns are counted, how a battle ends
 * and how summoned actors join it. Actor moves keep a turn open until pendingMoves is back to
 * zero, and a decided battle reports its result through the recorder. Summons are only queued by
 * AddSummon; the summon manager's Update counts down their delay and places them. The summon tests
 * call that Update themselves, so no turn has to run.
 */
#include "BattleFixture.h"
#include "battle/Summon.h"
#include "battle/SummonManager.h"
#include "engine/Armature.h"

namespace battle {
namespace {

using TurnLoopTest = BattleTest;

TEST_F(TurnLoopTest, ABattleNobodyCanWinEndsInADrawWhenTurn300Completes) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 5}});
    deploy(player.get(), enemy.get());
    // With this much life nobody can die within the turn limit, which leaves the limit as the only
    // way to end.
    for (KV_Actor* a : BattleGlobal::instance().actors) a->life = a->maxLife = 1e9;
    EXPECT_EQ(driver.RunToEnd(), RoundManager::RESULT_DRAW);
    EXPECT_EQ(round().turnCount, 300);
    EXPECT_TRUE(BattleGlobal::instance().actors.empty());
    EXPECT_EQ(recorder.results, std::vector<int>{RoundManager::RESULT_DRAW});
}

TEST_F(TurnLoopTest, BothSidesLosingTheirLastActorInOneTurnIsADraw) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* mine = actor(BattleGlobal::TEAM1);
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    // A life of 0.5 equals the minimum damage, so any hit kills. Both actors must strike in the
    // same turn for this to be a draw.
    mine->life = foe->life = 0.5;
    EXPECT_EQ(driver.RunToEnd(), RoundManager::RESULT_DRAW);
    EXPECT_TRUE(mine->isRemoved);
    EXPECT_TRUE(foe->isRemoved);
}

TEST_F(TurnLoopTest, TheStrongerSideWinsAndTheResultIsShownOnce) {
    auto player = army({{1, 2, 0}, {1, 2, 1}, {1, 2, 2}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    EXPECT_EQ(driver.RunToEnd(), RoundManager::RESULT_VICTORY);
    EXPECT_FALSE(round().isRunning);
    // The battle is already over at this point, so a further EndGame must not record a second
    // result.
    BattleGlobal::instance().EndGame();
    EXPECT_EQ(recorder.results, std::vector<int>{RoundManager::RESULT_VICTORY});
    BattleGlobal::instance().AfterEndGame();
    // The first call clears roundManager, so the second one has to cope with finding none.
    BattleGlobal::instance().AfterEndGame();
    EXPECT_EQ(BattleGlobal::instance().roundManager, nullptr);
}

TEST_F(TurnLoopTest, GivingUpIsAnImmediateDefeat) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    // Ten frames are fewer than one turn takes, so the turn count is still 0 when the battle is
    // given up.
    driver.Step(10);
    driver.GiveUp();
    EXPECT_EQ(round().result, RoundManager::RESULT_DEFEAT);
    EXPECT_EQ(recorder.results, std::vector<int>{RoundManager::RESULT_DEFEAT});
    EXPECT_EQ(round().turnCount, 0);
}

TEST_F(TurnLoopTest, APausedBattleKeepsItsTurnCount) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    runTurns(1);
    BattleGlobal::instance().isPaused = true;
    // At 54 frames for a move, 600 frames would be enough for further turns if the pause did not
    // hold them back.
    driver.Step(600);
    EXPECT_EQ(round().turnCount, 1);
    BattleGlobal::instance().isPaused = false;
    // runTurns takes the count to reach, so after the pause one more turn brings it to 2.
    runTurns(2);
    EXPECT_EQ(round().turnCount, 2);
}

TEST_F(TurnLoopTest, MovesLastFiftyFourFramesAndTwentySevenAtDoubleSpeed) {
    for (bool fast : {false, true}) {
        auto player = army({{1, 2, 0}});
        auto enemy = army({{1, 2, 0}});
        // Setup is called directly here because the double speed is one of its arguments.
        driver.Setup(player.get(), enemy.get(), fast);
        KV_Actor* mine = actor(BattleGlobal::TEAM1);
        place(mine, 10, 0);
        // The flag and the Update call start one move by hand, outside the turn loop, so the
        // frames can be counted from its start.
        mine->isMoving = true;
        mine->Update();
        // A view with a valid armature has one more pending move to finish. The test accepts
        // either case, but both must end on the same frame.
        const bool skeleton = mine->view->GetValidArm() != nullptr;
        EXPECT_EQ(mine->pendingMoves, skeleton ? 2 : 1);
        const int frames = fast ? 27 : 54;
        // Stopping one frame short and then stepping once pins the length exactly: still pending
        // after 53 frames and done after 54, or 26 and 27 at double speed.
        driver.Step(frames - 1);
        EXPECT_GT(mine->pendingMoves, 0) << "fast " << fast;
        driver.Step(1);
        EXPECT_EQ(mine->pendingMoves, 0) << "fast " << fast;
        EXPECT_FLOAT_EQ(mine->view->getPositionX(), Grid::CASE_WIDTH * 10);
        driver.Close();
    }
}

TEST_F(TurnLoopTest, ASummonFillsTheMiddleGapWithANewSquad) {
    auto player = army({{2, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    BattleArmy& team1 = *round().team1Army;
    ASSERT_EQ(team1.squads.front()->column, 14);
    // The request asks for no delay and a skeleton raise. It is only queued here, and the actor
    // appears in the Update below.
    round().AddSummon(BattleGlobal::TEAM1, 0, Summon::TYPE_UNDEAD, true);
    round().summonManager->Update();
    ASSERT_EQ(team1.squads.size(), 2u);
    BattleSquad& raised = *team1.squads.front();
    // Team 1's squad covers columns 14 to 16 and the enemy starts at 25. The new block, 19 to 21,
    // lies between them without touching either, and its squad goes to the front of the list.
    EXPECT_EQ(raised.column, 19);
    EXPECT_EQ(raised.number, 7);
    ASSERT_EQ(raised.actors.size(), 1u);
    KV_Actor* undead = raised.actors[0].get();
    EXPECT_EQ(undead->UnitId(), Summon::ID_UNDEAD);
    EXPECT_TRUE(undead->skeletonRaise);
    EXPECT_EQ(undead->cell->pos.x, 21) << "front column of the new block, lowest row";
    EXPECT_EQ(undead->cell->pos.y, 0);
    EXPECT_TRUE(round().summonManager->summons.empty());
}

TEST_F(TurnLoopTest, ASummonJoinsTheFrontBlockWhenTheFrontsTouch) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    // Blocks 20 to 22 and 23 to 25 leave no gap for a new squad, so the summon has to join the
    // existing one. The recruit moves to 22 to match its squad's front column.
    round().team1FirstSquad()->column = 20;
    round().team2FirstSquad()->column = 23;
    place(actor(BattleGlobal::TEAM1), 22, 0);
    round().AddSummon(BattleGlobal::TEAM1, 1, Summon::TYPE_UNDEAD, false);
    round().summonManager->Update();
    BattleArmy& team1 = *round().team1Army;
    ASSERT_EQ(team1.squads.size(), 1u);
    ASSERT_EQ(team1.squads[0]->actors.size(), 2u);
    // The search starts at the front column's lowest row. The recruit holds (22, 0), so the summon
    // gets (22, 1).
    const KV_Actor* undead = grid().GetCaseFromPos(22, 1)->occupant;
    ASSERT_NE(undead, nullptr);
    EXPECT_EQ(undead->UnitId(), Summon::ID_UNDEAD);
}

TEST_F(TurnLoopTest, ASideHoldsAtMostFiftyRaisedUndead) {
    // Five blocks of 18 cells holding 5 recruits leave 85 cells, more than the 51 requests, so
    // room is not what stops the last one.
    auto player = army({{1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    auto undeadCount = [] {
        int n = 0;
        // The comparison adds 1 for each undead actor and 0 for the others, in both teams.
        for (const KV_Actor* a : BattleGlobal::instance().actors) n += a->UnitId() == Summon::ID_UNDEAD;
        return n;
    };
    for (int i = 0; i < 51; ++i) round().AddSummon(BattleGlobal::TEAM1, 0, Summon::TYPE_UNDEAD, true);
    round().summonManager->Update();
    EXPECT_EQ(undeadCount(), 50);
    const std::size_t before = BattleGlobal::instance().actors.size();
    // Neither kind is undead, yet both are refused because the side already has its 50.
    round().AddSummon(BattleGlobal::TEAM1, 0, Summon::TYPE_DEMON, false);
    round().AddSummon(BattleGlobal::TEAM1, 0, Summon::TYPE_IMMORTAL_WARRIOR, false);
    round().summonManager->Update();
    EXPECT_EQ(BattleGlobal::instance().actors.size(), before) << "the limit counts undead for every kind";
    EXPECT_TRUE(round().summonManager->summons.empty()) << "refused requests are dropped";
}

TEST_F(TurnLoopTest, ARequestDelayedThreeTurnsIsPlacedInTheThirdUpdate) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    round().AddSummon(BattleGlobal::TEAM2, 3, Summon::TYPE_UNDEAD, false);
    const std::size_t before = BattleGlobal::instance().actors.size();
    round().summonManager->Update();
    round().summonManager->Update();
    EXPECT_EQ(BattleGlobal::instance().actors.size(), before);
    round().summonManager->Update();
    // The first two updates only count the delay down. The third places the actor, which is
    // appended to the end of the shared actor list.
    EXPECT_EQ(BattleGlobal::instance().actors.size(), before + 1);
    EXPECT_EQ(BattleGlobal::instance().actors.back()->team, BattleGlobal::TEAM2);
}

}  // namespace
}  // namespace battle
