#pragma once
// The start of an arena match or a friend fight: the loading text over the screen, then the
// battle of the player's army against the opponent's army text, shown on a new battle screen that
// replaces the running scene. Steps are 0.01 s apart so that the loading text is drawn first.
#include <string>

namespace engine {
class Node;
}

class PvpFightSequence {
public:
    static constexpr float STEP_SECONDS = 0.01f;
    static constexpr float LOADING_FONT_SIZE = 106.668f;
    static constexpr int LOADING_Z_ORDER = 9999;

    // fightMode is BattleGlobal::FIGHT_ARENA (the arena army fights) or FIGHT_FRIEND (the army
    // selected on the line-up fights). The screen holds the steps until the scene is replaced.
    static void start(engine::Node* screen, int fightMode, const std::string& opponentArmyText);
};
