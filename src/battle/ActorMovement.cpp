/*
 * Moves actors in two stages: a step books the new cell in the grid at once, and a timed animation
 * then carries the figure there. MarchStep and FieldStep only choose a cell; both end in GoTo,
 * which updates the grid and records start, end and distance of the move in the actor. StartMoves
 * reads those fields, so it has to run after GoTo, and it counts its running animations in
 * pendingMoves. Grid and front squads come from the round manager, and without it no step is
 * taken.
 */
#include "battle/ActorMovement.h"

#include <cmath>

#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/Grid.h"
#include "battle/GridCase.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "engine/CallFunc.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "figures/UnitView.h"
#include "model/KV_MetaActor.h"

namespace {

RoundManager* round() {
    return BattleGlobal::instance().roundManager.get();
}

// Null when there is no round manager, so each caller tests the result before using it.
Grid* grid() {
    RoundManager* r = round();
    return r ? r->grid.get() : nullptr;
}

// Turns a row distance into a single step: 5 gives 1, -3 gives -1 and 0 stays 0.
int sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

void ActorMovement::MarchStep(KV_Actor& actor, int forward) {
    Grid* g = grid();
    if (!g || !actor.cell) return;
    // Set before the look ahead, so that an actor stopped by the edge of the field, where the
    // method returns early, still has a march cell.
    if (!actor.marchCell) actor.marchCell = actor.cell;
    GridCase* next = g->GetCaseFromPos(actor.cell->pos.x + forward, actor.cell->pos.y);
    if (!next) return;
    // When a living figure holds the cell ahead, the goal is the actor's own cell. GoTo runs all
    // the same, so the actor counts as moving in that case too.
    actor.marchCell = !next->occupant || next->occupant->life <= 0 ? next : actor.cell;
    GoTo(actor, actor.marchCell);
}

void ActorMovement::FieldStep(KV_Actor& actor) {
    Grid* g = grid();
    RoundManager* r = round();
    if (!g || !r || !actor.cell) return;
    const bool team1 = actor.team == BattleGlobal::TEAM1;
    const int forward = team1 ? 1 : -1;
    const int column = actor.cell->pos.x, row = actor.cell->pos.y;

    GridCase* ahead = g->GetCaseFromPos(column + forward, row);
    if (g->CheckAttackCase(actor.team, ahead)) return;  // stays to fight it

    BattleSquad* enemyFront = team1 ? r->team2FirstSquad() : r->team1FirstSquad();
    // NearestEnemy accepts a missing squad and returns null for it, so the test below also covers
    // an enemy without a front squad.
    const KV_Actor* nearest = NearestEnemy(actor, enemyFront);
    if (!nearest || !nearest->cell) return;
    GridCase* front = g->CheckForNearestFrontCase(actor.cell, actor.team);

    const BattleSquad* ownFront = team1 ? r->team1FirstSquad() : r->team2FirstSquad();
    // A squad's column is the lowest of its three. A team 1 squad at column 18 stands on 18 to 20
    // and has its front line at 20, which is column + 2; a team 2 squad at 25 has its front line
    // at 25 itself.
    const bool inFrontLine =
        ownFront && (team1 ? column >= ownFront->column + 2 : column <= ownFront->column);
    int dx = 0, dy = 0;
    if (inFrontLine) {
        // The front line only shifts up or down to line up with the nearest enemy.
        dy = sign(nearest->cell->pos.y - row);
    } else if (!front) {
        dx = forward;
    } else if ((team1 ? front->pos.x > column : front->pos.x < column) && Grid::CheckMoveCase(ahead)) {
        dx = forward;
    } else {
        // The front cell is not further ahead, or the way to it is blocked, so the actor changes
        // rows towards it. From column 20, row 3, with the front cell in row 5, dy is 1 and the
        // step goes to row 4 of the same column.
        dy = sign(front->pos.y - row);
    }
    GridCase* to = g->GetCaseFromPos(column + dx, row + dy);
    if (!Grid::CheckMoveCase(to)) return;
    // For a figure with extra cells a free main cell is not enough: if one covered cell would be
    // blocked after the step, it stays where it is.
    if (!actor.coveredCells.empty() && !CellsFreeFor(actor, dx, dy)) return;
    GoTo(actor, to);
}

// Compares the positions of the figures, not their cells. The strict comparison lets the earlier
// one in the squad's list win a tie, and a figure at a distance of 10000 or more is not found at
// all.
KV_Actor* ActorMovement::NearestEnemy(const KV_Actor& actor, BattleSquad* squad) {
    if (!squad) return nullptr;
    KV_Actor* best = nullptr;
    double bestDistance = 10000;
    const engine::Vec2 here = actor.getPosition();
    for (const auto& a : squad->actors) {
        if (a->isDying) continue;
        const engine::Vec2 there = a->getPosition();
        const double d =
            std::hypot(static_cast<double>(there.x - here.x), static_cast<double>(there.y - here.y));
        if (d < bestDistance) {
            bestDistance = d;
            best = a.get();
        }
    }
    return best;
}

void ActorMovement::GoTo(KV_Actor& actor, GridCase* to) {
    if (!to || !actor.cell) return;
    actor.isMoving = true;
    actor.moveEnd = Grid::gridCasePosition(to);
    // Has to be read before actor.cell changes below. The flag asks for a new depth sort, which
    // ActorTurn::Show does once the squad is engaged.
    if (to->pos.y != actor.cell->pos.y) actor.rowChanged = true;
    actor.moveStart = actor.getPosition();
    actor.moveDelta = {actor.moveEnd.x - actor.moveStart.x, actor.moveEnd.y - actor.moveStart.y};
    // The old cell is released only if it is still the actor's, since another figure may have
    // taken it over in the meantime.
    if (actor.cell->occupant == &actor) actor.cell->occupant = nullptr;
    to->occupant = &actor;
    // CoverCells counts its offsets from actor.cell, so the new cell must be set first. The old
    // covered cells are given back before that call because it overwrites the pointers to them.
    actor.cell = to;
    UncoverCells(actor);
    CoverCells(actor);
}

namespace {
constexpr float kMoveSeconds = 0.9f;

// Last part of each move's sequence; the test keeps the count from falling below zero.
void moveDone(KV_Actor& actor) {
    if (actor.pendingMoves > 0) actor.pendingMoves -= 1;
}

// Adds one to pendingMoves for each sequence started, and the callback at the end of that sequence
// takes it off again. A null node must not be counted, as no callback would ever bring the count
// back down.
void startMove(KV_Actor& actor, engine::Node* node, engine::Vec2 to, float seconds) {
    if (!node) return;
    actor.pendingMoves += 1;
    auto* move = engine::Sequence::create(
        {engine::MoveTo::create(seconds, to), engine::CallFunc::createOn<KV_Actor, moveDone>(&actor)});
    move->setTag(ActorMovement::kMoveTag);
    node->runAction(move);
}
}  // namespace

void ActorMovement::StartMoves(KV_Actor& actor) {
    if (!actor.isMoving || actor.isRemoved || !actor.view) return;
    // Start plus distance is the cell position, and the figure's offset comes on top: start 100,
    // distance 40 and offset -20 give 120. Figure and skeleton get the same goal and time, so that
    // they stay together.
    const engine::Vec2 to = {actor.moveStart.x + actor.moveDelta.x + actor.figureOffset.x,
                             actor.moveStart.y + actor.moveDelta.y + actor.figureOffset.y};
    const float seconds = BattleGlobal::instance().Duration(kMoveSeconds);
    startMove(actor, actor.view.get(), to, seconds);
    // Without a skeleton only the figure moves, and only that move is waited for.
    startMove(actor, actor.view->GetValidArm(), to, seconds);
}

void ActorMovement::CoverCells(KV_Actor& actor) {
    Grid* g = grid();
    if (!g || !actor.cell) return;
    // Offsets are mirrored by team: an offset of 1 is column 17 for a team 1 actor on 18, and
    // column 26 for a team 2 actor on 25.
    const int d = actor.team == BattleGlobal::TEAM1 ? -1 : 1;
    for (std::size_t i = 0; i < actor.coveredCells.size() && i < actor.metaActor->coveredCells.size(); ++i) {
        const GridPos& offset = actor.metaActor->coveredCells[i];
        GridCase* c = g->GetCaseFromPos(actor.cell->pos.x + d * offset.x, actor.cell->pos.y + offset.y);
        // Off the field there is no cell to hold; a cell of another living figure stays its own.
        if (c && c->occupant && c->occupant != &actor && !c->occupant->isDying) c = nullptr;
        // Null is stored as well, so that each entry keeps the index of its offset in the
        // meta-actor. The list is never resized here.
        actor.coveredCells[i] = c;
        if (c) c->occupant = &actor;
    }
}

// Releases only cells still held by the actor and nulls the entries, but keeps the length of the
// list, which CoverCells needs to fill it again.
void ActorMovement::UncoverCells(KV_Actor& actor) {
    for (GridCase*& c : actor.coveredCells) {
        if (c && c->occupant == &actor) c->occupant = nullptr;
        c = nullptr;
    }
}

// Needs an actor with a cell. Without a grid the answer is no, so that no step is taken.
bool ActorMovement::CellsFreeFor(const KV_Actor& actor, int dx, int dy) {
    Grid* g = grid();
    if (!g) return false;
    const int d = actor.team == BattleGlobal::TEAM1 ? -1 : 1;
    for (std::size_t i = 0; i < actor.metaActor->coveredCells.size(); ++i) {
        const GridPos& offset = actor.metaActor->coveredCells[i];
        const GridCase* c =
            g->GetCaseFromPos(actor.cell->pos.x + d * offset.x + dx, actor.cell->pos.y + offset.y + dy);
        // The actor is passed along because the cells after the step can overlap those it holds
        // now.
        if (!Grid::CheckMoveSupGridCase(c, &actor)) return false;
    }
    return true;
}
