#pragma once
// One battle's turn loop. A turn starts only when every animation of the previous one has
// finished; it marches both armies, scans ranges, casts the first-turn auras, runs every actor's
// turn behaviour, applies pending damage and summons, plays the field sounds and starts the moves.
// The end-of-turn step waits for the turn's animations in turn, so two turns never overlap.
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

class BattleArmy;
class BattleSquad;
class Grid;
class KV_ActionManager;
class KV_Actor;
class KV_MetaArmy;
class Projectile;
class ScenarioManager;
class SummonManager;

class RoundManager : public engine::Ref {
public:
    static constexpr int RESULT_NONE = 0, RESULT_VICTORY = 1, RESULT_DEFEAT = 2, RESULT_DRAW = 3;
    // From the 300th completed turn on every actor leaves the field: the battle ends in a draw.
    static constexpr int TURN_LIMIT = 300;

    RoundManager();
    ~RoundManager() override;

    void CreateGrid();
    void Init(KV_MetaArmy* player, KV_MetaArmy* enemy);
    // The per-frame step; the frame time is not used.
    void Update(float dt);
    void CheckVictorious();
    // The animations still running: the actors' moves and their figures' animations. Also runs
    // every actor's per-frame upkeep.
    int GetSynchronizationValue();
    // For a battle clock that jumps: how many coming frames this loop only waits through (the
    // turn's animations still run and every actor's upkeep is quiet), and living through that
    // many at once.
    int QuietFrames() const;
    void SkipQuietFrames(int frames);
    void AddSummon(int team, int delay, int type, bool countingRaise);
    void SortOnce();
    void EmptyMyArmy();
    BattleSquad* team1FirstSquad() const;
    BattleSquad* team2FirstSquad() const;
    void StopBattleField();
    void CheckBattleField();
    void StartBattleFieldSound();
    void CheckMoveSound();

    // Every actor the battle created stays alive until the battle is released, so that a hit,
    // projectile or animation call-back that still names one never reaches freed memory.
    void KeepActor(KV_Actor* actor);
    // The number the next actor of the battle gets, from 1.
    int NextActorId() { return ++actorCount; }
    // The army of team (team 1's for TEAM1, else team 2's).
    BattleArmy* ArmyOf(int team) const;
    // Stops every action and scheduled call of the actors and effects, so nothing of this battle
    // runs after it is released.
    void StopEverything();
    // Projectiles in flight; each leaves the list when its last animation has ended.
    void AddProjectile(Projectile* projectile);
    void RemoveProjectile(Projectile* projectile);

    engine::RefPtr<BattleArmy> team1Army;
    engine::RefPtr<BattleArmy> team2Army;
    engine::RefPtr<KV_ActionManager> actionManager;
    engine::RefPtr<SummonManager> summonManager;
    engine::RefPtr<ScenarioManager> scenarioManager;
    engine::RefPtr<Grid> grid;
    int turnCount = 0;
    bool turnReady = true;
    int result = RESULT_NONE;
    bool meleeStarted = false;
    bool isRunning = false;

private:
    std::vector<engine::RefPtr<KV_Actor>> createdActors;
    std::vector<engine::RefPtr<Projectile>> projectiles;
    int actorCount = 0;
    // The actors walked by the synchronisation, kept from frame to frame so that the walk, made
    // once or twice a frame, does not allocate.
    std::vector<KV_Actor*> syncWalk;
    bool syncWalking = false;
};
