/*
 * Checks how squads advance and how single actors step, first while the armies approach and then
 * in the fight at the front. Squad marching is tested by running whole turns and reading squad
 * columns, actor steps by calling Move or MoveInBattleField directly. Both kinds of step keep an
 * actor's cell and the grid's occupants in agreement, so the tests look at both sides. A squad's
 * block spans three columns starting at its column.
 */
#include "BattleFixture.h"

namespace battle {
namespace {

using MarchTest = BattleTest;

// The gap closes by two columns a turn: 18 and 25, then 19 and 24, then 20 and 23. At that point
// team 1 covers columns 20 to 22 and team 2 starts at 23, so the blocks touch and the fronts
// engage.
TEST_F(MarchTest, FrontSquadsOfSpeedOneTouchAfterTwoTurnsAndEngage) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    EXPECT_EQ(round().team1FirstSquad()->column, 18);
    EXPECT_EQ(round().team2FirstSquad()->column, 25);
    runTurns(2);
    // Stops the test before the indexing below if fewer than two turns were recorded.
    ASSERT_GE(recorder.fronts.size(), 2u);
    EXPECT_EQ(recorder.fronts[0].team1, 19);
    EXPECT_EQ(recorder.fronts[0].team2, 24);
    EXPECT_FALSE(recorder.fronts[0].engaged);
    EXPECT_EQ(recorder.fronts[1].team1, 20);
    EXPECT_EQ(recorder.fronts[1].team2, 23);
    EXPECT_TRUE(recorder.fronts[1].engaged);
    EXPECT_TRUE(round().meleeStarted);
}

TEST_F(MarchTest, AnEmptyFirstSquadIsDroppedAndTheNextSquadMarchesEvenOnHold) {
    auto player = army({{2, 2, 0}, {3, 2, 0}}, MetaSquadSpeedEnum::SPEED_HOLD);
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    BattleArmy& team1 = *round().team1Army;
    // Squads start four columns apart, at 18, 14 and 10. With squad 1 gone, squad 2 leads from its
    // own starting column and does not move up to 18.
    ASSERT_EQ(team1.squads.size(), 2u);
    EXPECT_EQ(team1.squads[0]->number, 2);
    EXPECT_EQ(team1.squads[0]->column, 14);
    EXPECT_EQ(team1.squads[0]->SpeedValue(), 1);
    EXPECT_EQ(team1.squads[0]->actors[0]->Unit()->speed, MetaSquadSpeedEnum::SPEED_SLOW);
    // The squad behind stays on hold until it becomes the front squad.
    EXPECT_EQ(team1.squads[1]->SpeedValue(), 0);
    runTurns(1);
    EXPECT_EQ(team1.squads[0]->column, 15);
    EXPECT_EQ(team1.squads[1]->column, 10);
}

TEST_F(MarchTest, AFastSquadClosesUpToTheSquadAheadAndThenKeepsItsPace) {
    auto player = army({{1, 2, 0}, {2, 2, 0}});
    // Set before deploy, so that the battle squad is built with this speed.
    player->GetSquad(2)->speed = MetaSquadSpeedEnum::SPEED_FAST;
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    BattleArmy& team1 = *round().team1Army;
    runTurns(1);
    // Squad 1 moved to 19; squad 2 could take two steps but stops three columns behind it.
    EXPECT_EQ(team1.squads[0]->column, 19);
    // From 14 two steps lead to 16, exactly three columns behind 19, so the blocks are now side by
    // side without overlapping.
    EXPECT_EQ(team1.squads[1]->column, 16);
    // The argument is the turn count to reach, so this runs one more turn. Two steps would take
    // squad 2 to 18, but squad 1 is at 20 and the gap of three holds it at 17.
    runTurns(2);
    EXPECT_EQ(team1.squads[0]->column - team1.squads[1]->column, 3);
}

TEST_F(MarchTest, MarchStepsEnterFreeOrDyingEnemyCellsButNotAFriendsOrThePastTheEdge) {
    auto player = army({{1, 2, 0}, {1, 1, 0}, {1, 2, 3}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    // Squad 1 starts at column 18, so the unit columns 2 and 1 become 20 and 19.
    KV_Actor* front = grid().GetCaseFromPos(20, 0)->occupant;
    KV_Actor* behind = grid().GetCaseFromPos(19, 0)->occupant;
    KV_Actor* edge = grid().GetCaseFromPos(20, 3)->occupant;
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    ASSERT_TRUE(front && behind && edge && foe);

    behind->Move();
    EXPECT_EQ(behind->cell->pos.x, 19) << "a living friend ahead blocks the step";
    EXPECT_TRUE(behind->isMoving) << "a blocked actor walks on the spot";

    // The foe is marked dying while it still occupies the cell, so the step has to take the cell
    // over from it and clear the one left behind.
    place(foe, 21, 0);
    foe->life = 0;
    foe->isDying = true;
    front->Move();
    EXPECT_EQ(front->cell->pos.x, 21);
    EXPECT_EQ(grid().GetCaseFromPos(21, 0)->occupant, front);
    EXPECT_EQ(grid().GetCaseFromPos(20, 0)->occupant, nullptr);

    // Column 45 is the last one. With no cell ahead the actor does not even walk on the spot,
    // unlike the one blocked by a friend.
    place(edge, 45, 3);
    edge->ResetAll();
    edge->Move();
    EXPECT_EQ(edge->cell->pos.x, 45);
    EXPECT_FALSE(edge->isMoving);
}

TEST_F(MarchTest, FieldMovesLineTheFrontUpWithTheNearestEnemyAndBringTheBackLineForward) {
    auto player = army({{1, 2, 0}, {1, 0, 1}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* frontLine = grid().GetCaseFromPos(20, 0)->occupant;
    KV_Actor* backLine = grid().GetCaseFromPos(18, 1)->occupant;
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    ASSERT_TRUE(frontLine && backLine && foe);
    // Row 2 is two rows above the front actor, which takes two moves to line up.
    place(foe, 23, 2);

    // Front column (20): one row up per move, never sideways.
    frontLine->MoveInBattleField();
    EXPECT_EQ(frontLine->cell->pos.x, 20);
    EXPECT_EQ(frontLine->cell->pos.y, 1);
    frontLine->MoveInBattleField();
    EXPECT_EQ(frontLine->cell->pos.y, 2);
    frontLine->MoveInBattleField();
    EXPECT_EQ(frontLine->cell->pos.y, 2) << "lined up: it stays";

    // Behind the front column, with the front column's nearest free cell ahead: one step forward.
    backLine->MoveInBattleField();
    // Seen from row 1 the nearest free cell of the front column is (20, 1), which the front actor
    // passed through and left.
    EXPECT_EQ(backLine->cell->pos.x, 19);
    EXPECT_EQ(backLine->cell->pos.y, 1);

    // An enemy directly ahead keeps the actor where it is.
    place(foe, 21, 2);
    // Earlier moves may have left the flag set; clearing it shows that this call does not set it.
    frontLine->isMoving = false;
    frontLine->MoveInBattleField();
    EXPECT_FALSE(frontLine->isMoving);
    EXPECT_EQ(frontLine->cell->pos.y, 2);
}

TEST_F(MarchTest, AFieldMoveWithOnlyDyingEnemiesInTheFrontSquadDoesNothing) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 3}});
    deploy(player.get(), enemy.get());
    KV_Actor* mine = actor(BattleGlobal::TEAM1);
    KV_Actor* foe = actor(BattleGlobal::TEAM2);
    // Alive, the foe in row 3 would draw the actor up from row 0. With no living enemy there is no
    // row to line up with.
    foe->isDying = true;
    EXPECT_EQ(mine->FindNearestEnnemy(round().team2FirstSquad()), nullptr);
    mine->MoveInBattleField();
    EXPECT_FALSE(mine->isMoving);
    EXPECT_EQ(mine->cell->pos.y, 0);
}

TEST_F(MarchTest, ATwoRowFigureStepsDownButNeverUp) {
    auto player = army({{1, 2, 2}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* tall = actor(BattleGlobal::TEAM1);
    // Make the figure two rows tall: it covers the cell above its main cell.
    tall->metaActor->coveredCells = {GridPos(0, 1)};
    // The covered offsets are relative to the main cell. Both calls run before the figure is
    // checked to hold (20, 3) as well as (20, 2).
    tall->RefreshSupGridCase();
    tall->AddSupGridCase();
    ASSERT_EQ(grid().GetCaseFromPos(20, 3)->occupant, tall);
    KV_Actor* foe = actor(BattleGlobal::TEAM2);

    // An enemy in row 5 pulls the figure up, but its main cell would have to enter (20, 3), which
    // the figure itself occupies.
    place(foe, 23, 5);
    tall->MoveInBattleField();
    EXPECT_EQ(tall->cell->pos.y, 2) << "its own upper cell is not free, so it cannot step up";

    // Going down, the main cell enters the free (20, 1), the covered cell becomes (20, 2), and
    // (20, 3) has to be released.
    place(foe, 23, 0);
    tall->MoveInBattleField();
    EXPECT_EQ(tall->cell->pos.y, 1);
    EXPECT_EQ(grid().GetCaseFromPos(20, 2)->occupant, tall) << "the covered cell follows";
    EXPECT_EQ(grid().GetCaseFromPos(20, 3)->occupant, nullptr);
}

}  // namespace
}  // namespace battle
