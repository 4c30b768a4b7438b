#pragma once
// The battle's process-wide state, reused by every battle: the display layer and the screen, the
// actors on the field, the turn loop, the fight mode, the pause and speed flags, the private copies
// of the two armies, and the line-up choices that survive from battle to battle.
//
// Every random draw of a battle comes from one source, the C library's 48-bit generator, seeded
// here: the same seed and the same armies give the same battle.
#include <vector>

#include "app/Singleton.h"
#include "battle/RoundManager.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "model/KV_MetaArmy.h"

class BattleScreenHooks;
class KV_Actor;
class ModelCampaignSection;

class BattleGlobal : public Singleton<BattleGlobal> {
public:
    static constexpr int TEAM1 = 1;  // the player, advancing towards higher columns
    static constexpr int TEAM2 = 2;
    static constexpr int FIGHT_CAMPAIGN = 0, FIGHT_ARENA = 2, FIGHT_FRIEND = 3;

    // Copies the two armies (the callers' ones are never changed), builds the field and deploys
    // both sides; nothing moves until StartRound.
    void InitRoundManager(KV_MetaArmy* player, KV_MetaArmy* enemy);
    void StartRound();
    // Giving up: every actor of team 1 leaves the field at once.
    void KillMyUnits();
    // The battle is decided: the screen shows the result, the figures go back to the cache. Acts
    // once per battle.
    void EndGame();
    // The result window was closed: everything the battle started is stopped, then the battle is
    // released and the shared state reset. Safe to call more than once.
    void AfterEndGame();

    // The random source of the battle.
    static void SeedRandom(long seed);
    // A draw in [0, 1): lrand48 scaled by 2^-31.
    static double RandomFraction();
    // A uniform index in 0 .. count - 1 (0 for count below 1).
    static int RandomIndex(int count);

    engine::RefPtr<engine::Node> displayLayer;  // holds the figures and the effect sprites
    BattleScreenHooks* battleLayer = nullptr;   // the screen showing the battle; not owned
    std::vector<KV_Actor*> actors;              // still on the field, in creation order
    engine::RefPtr<RoundManager> roundManager;  // null between battles
    ModelCampaignSection* campaignSection = nullptr;
    float effectScale = 4.0f;
    int fightMode = FIGHT_CAMPAIGN;
    int enemyPlayerId = -1;
    bool isPaused = false;
    bool isFastSpeed = false;
    // True while both armies stand up: the field is sorted by depth once they both stand.
    bool deploying = false;
    engine::RefPtr<KV_MetaArmy> playerArmy;
    engine::RefPtr<KV_MetaArmy> enemyArmy;
    int campaignArmyNumber = 1;
    int myArmyNumber = 1;
    int otherArmyNumber = 1;

    // Seconds of a battle animation or effect, halved at double speed.
    float Duration(float seconds) const { return isFastSpeed ? seconds * 0.5f : seconds; }

private:
    friend class Singleton<BattleGlobal>;
    BattleGlobal();

    bool resultShown = false;
};
