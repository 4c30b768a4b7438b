#pragma once
// One battle fought again by the server, headless and on the game's own loading path, exactly as
// the battle screen fights it: the same armies, the same seed given to the turn loop when the
// fight starts, the same fixed frames (the clock jumps over quiet ones, which changes nothing).
#include <string>

namespace server {

struct RefereeFight {
    long seed = 0;
    std::string playerArmy;  // "[A]" record
    // The opponent: a campaign stage (chapter above 0), or else an "[A]" record.
    bool mainLine = true;
    int chapter = 0;
    int stage = 0;
    std::string enemyArmy;
};

class RefereeBattle {
public:
    static constexpr int kNoSuchStage = -1;

    // The figures and definitions of the data folder, read once; false with the reason.
    static bool load(const std::string& dataFolder, std::string* error);
    // 1 victory, 2 defeat, 3 draw of the player's side; 0 when the battle is not decided within
    // the frame budget; kNoSuchStage when the campaign has no such stage.
    static int fight(const RefereeFight& fight);
};

}  // namespace server
