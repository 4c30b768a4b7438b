#pragma once
// How a figure moves over the battlefield: its squad's march step, the free steps of an engaged
// figure towards the nearest enemy, the extra cells a large figure covers, and the timed moves that
// carry its figure to its new cell. KV_Actor keeps the names the rest of the battle calls and hands
// them on to these.
class BattleSquad;
class GridCase;
class KV_Actor;

class ActorMovement {
public:
    // Move actions carry this tag, so that leaving the field can stop them.
    static constexpr int kMoveTag = 0x4b56;

    // One march step along the row: into the cell ahead when it is free (or its occupant has no
    // life left), else in place.
    static void MarchStep(KV_Actor& actor, int forward);
    // One step of an engaged figure: none while an enemy stands ahead, else towards the nearest
    // enemy of the opposing front squad (the front line only shifts up or down).
    static void FieldStep(KV_Actor& actor);
    // The living figure of squad nearest to the actor's figure, or null.
    static KV_Actor* NearestEnemy(const KV_Actor& actor, BattleSquad* squad);
    // The actor takes cell to (and the cells it covers from there) and will move its figure there.
    static void GoTo(KV_Actor& actor, GridCase* to);
    // Starts the timed moves of the figure (and its skeleton) to the cell taken by GoTo.
    static void StartMoves(KV_Actor& actor);

    // The extra cells a figure larger than one cell covers from its main cell, taken, given back,
    // and whether all of them would be free after a step of (dx, dy).
    static void CoverCells(KV_Actor& actor);
    static void UncoverCells(KV_Actor& actor);
    static bool CellsFreeFor(const KV_Actor& actor, int dx, int dy);
};
