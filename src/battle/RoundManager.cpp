/*
 * Drives the battle in turns: Init builds the armies and managers, and Update then opens and
 * closes turns while isRunning holds. Both steps wait until the actors' summed synchronisation is
 * down to 0, and turnReady tells which of the two comes next. Taking that sum also runs the
 * actors' upkeep, so it is not a plain reading; QuietFrames and SkipQuietFrames serve a clock that
 * jumps over frames where only upkeep would happen. The manager also lists the created actors and
 * the projectiles in flight, so that StopEverything can halt them together.
 */
#include "battle/RoundManager.h"

#include <cmath>
#include <limits>

#include "app/Sound.h"
#include "battle/BattleArmy.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "battle/BattleSquad.h"
#include "battle/Grid.h"
#include "battle/KV_ActionManager.h"
#include "battle/KV_Actor.h"
#include "battle/Projectile.h"
#include "battle/ScenarioManager.h"
#include "battle/SummonManager.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"

namespace {
// The steam behemoth walks with a sound of its own; it is the creature at this table position.
constexpr int kBehemothSlot = 25;
}  // namespace

RoundManager::RoundManager() = default;

RoundManager::~RoundManager() = default;

void RoundManager::CreateGrid() {
    grid = engine::adopt(new Grid());
    grid->Init();
    grid->SetTeamReader([](const KV_Actor* actor) { return actor->team; });
}

void RoundManager::Init(KV_MetaArmy* player, KV_MetaArmy* enemy) {
    // AddSummon drops requests while there is no summon manager, so creating it after the armies
    // deploy would lose any summon asked for during deployment.
    summonManager = engine::adopt(new SummonManager());
    result = RESULT_NONE;
    isRunning = false;
    meleeStarted = false;
    turnReady = true;
    team1Army = engine::adopt(new BattleArmy(BattleGlobal::TEAM1));
    team2Army = engine::adopt(new BattleArmy(BattleGlobal::TEAM2));
    // Team 2's army must be known while team 1 deploys (its squads look up the enemy).
    team1Army->Init(player, false);
    team2Army->Init(enemy, false);
    // Team 1 dropped its empty squads before team 2 stood on the field; once both stand, the
    // front-squad rule holds for both.
    actionManager = engine::adopt(new KV_ActionManager());
    actionManager->Init(team1Army.get(), team2Army.get());
    scenarioManager = engine::adopt(new ScenarioManager());
    scenarioManager->Init(team1Army.get(), team2Army.get());
    turnCount = 0;
}

void RoundManager::Update(float /*dt*/) {
    if (!isRunning) return;
    // Kept alive for the frame: the result handling may release the battle.
    engine::RefPtr<RoundManager> self(this);
    BattleGlobal& global = BattleGlobal::instance();

    // turnReady is tested first because the sum runs every actor's upkeep: in the middle of a turn
    // only the second test below takes it, once per frame.
    if (turnReady && GetSynchronizationValue() <= 0) {
        turnReady = false;
        team1Army->UpdateUnit();
        team2Army->UpdateUnit();
        CheckVictorious();
        // EndGame has run by now and may have released the battle. self keeps only this manager
        // alive, so the turn goes no further.
        if (result != RESULT_NONE) return;
        actionManager->NewTurn();
        scenarioManager->NewTurn();
        actionManager->DamageResolution();
        summonManager->Update();
        // Runs before CheckBattleField, so in the turn that starts the melee the walking sounds
        // still follow the old meleeStarted.
        CheckMoveSound();
        // Engages the front squads before the actors' Update, so they act on the new state in this
        // same turn.
        CheckBattleField();
        // An actor that joins during this walk is not in the copy and gets its first Update in a
        // later turn.
        const std::vector<KV_Actor*> present = global.actors;
        for (KV_Actor* actor : present) actor->Update();
    }
    // Also reached in the frame that opened the turn: the sum is taken anew, and a turn in which
    // no actor became busy closes at once.
    if (!turnReady && GetSynchronizationValue() <= 0) {
        turnReady = true;
        actionManager->ResetAll();
        turnCount += 1;
        if (global.battleLayer) {
            global.battleLayer->OnTurnCompleted(turnCount);
            global.battleLayer->ResetBtlTimer(turnCount);
        }
        // Integer division rounds both sides down, so the limit acts from the last multiple of 60
        // that is not above TURN_LIMIT. A limit of 200 would act from turn 180, as both give 3.
        if (turnCount / 60 >= TURN_LIMIT / 60) {
            const std::vector<KV_Actor*> present = global.actors;
            for (auto it = present.rbegin(); it != present.rend(); ++it) (*it)->AfterDead(nullptr, nullptr);
        }
    }
}

void RoundManager::CheckVictorious() {
    if (result != RESULT_NONE) return;
    const bool team1Empty = team1Army->CheckAllUnitsDead();
    const bool team2Empty = team2Army->CheckAllUnitsDead();
    // Both armies empty must be tested first, or a mutual loss would count as a defeat of team 1.
    if (team1Empty && team2Empty)
        result = RESULT_DRAW;
    else if (team1Empty)
        result = RESULT_DEFEAT;
    else if (team2Empty)
        result = RESULT_VICTORY;
    else
        return;
    // result is already set here, so the code that ends the game can read it, and a nested call of
    // this method returns on its first line.
    BattleGlobal::instance().EndGame();
    isRunning = false;
}

int RoundManager::GetSynchronizationValue() {
    // The upkeep may remove or add actors: walk a copy of the list, kept by this turn loop, which
    // stays alive for the walk.
    engine::RefPtr<RoundManager> keep(this);
    const std::vector<KV_Actor*>& actors = BattleGlobal::instance().actors;
    std::vector<KV_Actor*> nested;
    // syncWalk keeps its memory from frame to frame. If an upkeep calls back into this method, the
    // outer loop is still reading syncWalk, so the inner call fills a list of its own.
    std::vector<KV_Actor*>& present = syncWalking ? nested : syncWalk;
    present.assign(actors.begin(), actors.end());
    const bool outermost = !syncWalking;
    syncWalking = true;
    int sum = 0;
    for (KV_Actor* actor : present) sum += actor->syncAndUpdate();
    // Only the outer call clears the flag; if an inner one did, the next inner call would
    // overwrite the list the outer loop is walking.
    if (outermost) syncWalking = false;
    return sum;
}

// Gives one of two answers: 0 when the next frame must be stepped, or the largest int when this
// manager sets no limit and the caller must bound the jump by other events. It reads SyncShare,
// not syncAndUpdate, so asking runs no upkeep.
int RoundManager::QuietFrames() const {
    constexpr int kForever = std::numeric_limits<int>::max();
    if (!isRunning) return kForever;
    // While the synchronisation stays above 0 each frame only computes it and runs the upkeep;
    // it changes only through the events that end moves and animations.
    // At the end of a turn the sum falls to 0: that frame is stepped whatever the upkeep does.
    const std::vector<KV_Actor*>& actors = BattleGlobal::instance().actors;
    int sum = 0;
    for (const KV_Actor* actor : actors) sum += actor->SyncShare();
    if (sum <= 0) return 0;
    for (const KV_Actor* actor : actors)
        if (!actor->QuietUpkeep()) return 0;
    return kForever;
}

void RoundManager::SkipQuietFrames(int frames) {
    if (!isRunning) return;
    // Walks the live list without a copy, which holds only for quiet upkeep: call it after
    // QuietFrames has returned something other than 0.
    for (KV_Actor* actor : BattleGlobal::instance().actors) actor->SkipUpkeep(frames);
}

void RoundManager::AddSummon(int team, int delay, int type, bool countingRaise) {
    if (!summonManager) return;
    summonManager->CreateSummon(team == BattleGlobal::TEAM1 ? team1Army.get() : team2Army.get(), delay, type,
                                countingRaise);
}

void RoundManager::SortOnce() {
    team1Army->SortOnce();
    team2Army->SortOnce();
}

void RoundManager::EmptyMyArmy() {
    team1Army->RemoveAllUnit();
}

// Null before Init and also when the army has no squad left, so callers test it before use.
BattleSquad* RoundManager::team1FirstSquad() const {
    return team1Army && !team1Army->squads.empty() ? team1Army->squads.front().get() : nullptr;
}

BattleSquad* RoundManager::team2FirstSquad() const {
    return team2Army && !team2Army->squads.empty() ? team2Army->squads.front().get() : nullptr;
}

// Any number other than TEAM1 gives team 2's army, as in AddSummon. The result is null before
// Init.
BattleArmy* RoundManager::ArmyOf(int team) const {
    return team == BattleGlobal::TEAM1 ? team1Army.get() : team2Army.get();
}

// This does not bar a new melee: if the front squads are still close enough at the next turn,
// CheckBattleField engages them again.
void RoundManager::StopBattleField() {
    meleeStarted = false;
    if (BattleSquad* f1 = team1FirstSquad()) f1->engaged = false;
    if (BattleSquad* f2 = team2FirstSquad()) f2->engaged = false;
}

void RoundManager::CheckBattleField() {
    BattleSquad* f1 = team1FirstSquad();
    BattleSquad* f2 = team2FirstSquad();
    if (!f1 || !f2) return;
    // With team 1's front squad in column 4, team 2's engages it from column 7 but not from column
    // 8. A negative difference also counts as close.
    if (f2->column - f1->column > 3) return;
    // A squad that has just become the front one is not engaged yet, so the code below runs again
    // for it and picks the sound anew for the present numbers.
    if (meleeStarted && f1->engaged && f2->engaged) return;
    meleeStarted = true;
    f1->engaged = true;
    f2->engaged = true;
    StartBattleFieldSound();
}

void RoundManager::StartBattleFieldSound() {
    const BattleSquad* f1 = team1FirstSquad();
    const BattleSquad* f2 = team2FirstSquad();
    const std::size_t n = (f1 ? f1->actors.size() : 0) + (f2 ? f2->actors.size() : 0);
    // The tests run from the largest number down and the first match wins: 5 actors against 4 make
    // 9, which gives SFX_MELEELOOP_2. With fewer than two actors there is no sound.
    const char* sound = n > 11  ? "SFX_MELEELOOP_1"
                        : n > 8 ? "SFX_MELEELOOP_2"
                        : n > 5 ? "SFX_MELEELOOP_3"
                        : n > 3 ? "SFX_MELEELOOP_4"
                        : n > 1 ? "SFX_MELEELOOP_5"
                                : nullptr;
    if (sound) playSound(sound);
}

void RoundManager::CheckMoveSound() {
    if (!g_isSoundOn) return;  // it only chooses the sounds of the march
    bool horse = false, behemoth = false, machine = false, human = false;
    for (BattleArmy* army : {team1Army.get(), team2Army.get()}) {
        for (const auto& squad : army->squads) {
            for (const auto& actor : squad->actors) {
                if (!actor->isMoving) continue;
                const MetaPlayerEquipement* loadout = actor->Loadout();
                if (!loadout) continue;
                const MetaEquipement* creature = loadout->get_creatureEquip();
                // The first matching kind wins, so a mounted actor counts as a horse whatever its
                // creature. The flags let each sound start once per call, however many actors
                // march.
                if (loadout->get_specialEquip()->isHorse()) {
                    if (!horse) playSound("SFX_HORSE_WALKING");
                    horse = true;
                } else if (ModelEquipementEnum::IsInSlot(creature->definition.get(), kBehemothSlot)) {
                    if (!behemoth) playSound("SFX_STEMBEHEMOT_WALKING");
                    behemoth = true;
                } else if (creature->isArtillery()) {
                    if (!machine) playSound("SFX_MACHIN_WALKING");
                    machine = true;
                } else if (!meleeStarted) {
                    if (!human) playSound("SFX_HUMAN_WALKING");
                    human = true;
                }
            }
        }
    }
}

void RoundManager::KeepActor(KV_Actor* actor) {
    if (!actor) return;
    actor->actorId = NextActorId();
    // The entry stays when the actor leaves the field, so StopEverything reaches the dead as well
    // as the living.
    createdActors.emplace_back(actor);
}

void RoundManager::StopEverything() {
    isRunning = false;
    for (const auto& actor : createdActors) actor->StopAndUnlink();
    // The copy holds counted references, so each projectile stays alive while it is being stopped,
    // whatever happens to the list.
    const std::vector<engine::RefPtr<Projectile>> flying = projectiles;
    for (const auto& p : flying) p->Stop();
    projectiles.clear();
    createdActors.clear();
    if (summonManager) {
        summonManager->summons.clear();
        summonManager->raiseTriggers.clear();
    }
}

void RoundManager::AddProjectile(Projectile* projectile) {
    if (projectile) projectiles.emplace_back(projectile);
}

void RoundManager::RemoveProjectile(Projectile* projectile) {
    // This may drop the last reference to the projectile, so a caller that goes on using it must
    // hold its own, as __callbackAnimate does. A projectile not in the list changes nothing.
    std::erase_if(projectiles,
                  [projectile](const engine::RefPtr<Projectile>& p) { return p.get() == projectile; });
}
