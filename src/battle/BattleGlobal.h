#pragma once
// The battle's process-wide state, reused by every battle: the display layer and the screen, the
// actors on the field, the turn loop, the fight mode, the pause and speed flags, the private copies
// of the two armies, and the line-up choices that survive from battle to battle.
//
// Every random draw of a battle comes from one source, the C library's 48-bit generator, seeded
// here: the same seed and the same armies give the same battle.
#include <optional>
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
    // The fight begins. A seed the server handed out with the fight is given to the random source
    // here, at the first moment of the fight, and used up: whatever the screens drew before (the
    // background, the music) cannot change the battle the server fights again to confirm it.
    void StartRound();
    // The pause of the battle screen: the turn loop and everything on the field (moves, figures'
    // animations, projectiles, effects) stop together and go on together, so that a paused battle
    // ends as the same battle unpaused.
    void SetPaused(bool paused);
    // Stops (or lets go on) everything on the field without touching the turn loop. The battle
    // screen holds the field from its deployment until the make-war button, however long the
    // player looks at it, so that the fight begins from the state the server's fight of it
    // begins from.
    void HoldField(bool hold);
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
    // The seed the server handed out with the fight about to start; none for a friend fight.
    std::optional<long> battleSeed;

    // Seconds of a battle animation or effect, halved at double speed.
    float Duration(float seconds) const { return isFastSpeed ? seconds * 0.5f : seconds; }

private:
    friend class Singleton<BattleGlobal>;
    BattleGlobal();

    bool resultShown = false;
};
