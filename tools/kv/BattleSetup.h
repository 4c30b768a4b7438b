#pragma once
// The two armies of a command-line battle, read once, and one battle of them run to its end
// without a screen. Shared by kv battle and kv sim.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/RefPtr.h"
#include "model/KV_MetaArmy.h"

struct BattleOptions {
    std::string player;              // army text or @FILE; empty: the starter army of the data folder
    std::string stage = "main:1:1";  // main:CHAPTER:STAGE or branch:ACT:STAGE
    std::string enemy;               // army text or @FILE; replaces the stage's army
    bool fast = false;               // double speed
};

struct SideOutcome {
    int actorsStart = 0;
    int actorsLeft = 0;
    double lifeLeft = 0;
    int kills = 0;
    double damageDealt = 0;
};

struct BattleOutcome {
    int result = 0;  // 1 victory, 2 defeat, 3 draw
    int turns = 0;
    uint64_t frames = 0;  // engine frames from the make-war button to the decision
    long seed = 0;
    std::array<SideOutcome, 2> sides{};  // team 1 first
};

class BattleSetup {
public:
    // Loads the definitions and decodes both armies; false with one line in error when an army
    // file cannot be read or the stage does not exist.
    bool Load(const BattleOptions& options, std::string* error);
    // One battle with that seed; log receives the battle log when given.
    BattleOutcome Run(long seed, std::ostream* log) const;

    static const char* ResultName(int result);
    // Whether a text holds an army record at all ("[A]" fields). The decoding reads anything, as
    // the game does, so a text without one is an empty army: the commands say so.
    static bool HoldsArmyRecord(const std::string& text);
    // Every campaign stage there is, line by line: "main:1:1-8, main:2:1-8, ..., branch:1:1-6".
    static std::string StageList();

    engine::RefPtr<KV_MetaArmy> player;
    engine::RefPtr<KV_MetaArmy> enemy;
    std::string enemyName;  // the stage or the enemy army's name, for the report
    bool fast = false;
    // Said on standard error by the command: an army text that holds no army record.
    std::vector<std::string> warnings;
};
