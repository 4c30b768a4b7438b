#pragma once
// The server's own word on a reported battle: campaign fights and arena matches are fought again,
// with the seed handed out with the fight, by a few worker processes, one battle each at a time.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/RefereeBattle.h"
#include "server/RefereeWorker.h"

namespace server {

class BattleReferee {
public:
    BattleReferee() = default;
    ~BattleReferee() { stop(); }
    BattleReferee(const BattleReferee&) = delete;
    BattleReferee& operator=(const BattleReferee&) = delete;

    // Starts the workers, which read the game's content from the data folder; false with the
    // reason. Call it before the server takes connections.
    bool start(const std::string& dataFolder, int workers, int timeoutMs, std::string* error);
    void stop();

    // The battle's result as RefereeBattle::fight gives it, or nothing when no worker could fight
    // it. A worker that has died (killed, or out of memory) is started again once and the battle
    // given to the new one; one that does not answer in time is not.
    std::optional<int> judge(const RefereeFight& fight);
    // The workers' process ids, for the operator (and the tests that kill one).
    std::vector<pid_t> processIds();

    // A random seed for a fight handed out, in 1 .. 2^31 - 1.
    static long newSeed();

    // Whether a reported result (1 victory, 2 defeat, 3 draw) stands against the battle the server
    // fought. It must be the same; only a defeat stands whatever the server saw, because a player
    // may give up a battle he would have won, and a defeat is paid nothing.
    static bool accepts(int reported, int fought) { return reported == fought || reported == kDefeat; }
    // What a report is held against: the battle fought again, or for a reported defeat, which
    // stands whatever the battle was, the defeat itself (fighting it would buy nothing).
    std::optional<int> outcomeFor(const RefereeFight& fight, int reported) {
        return reported == kDefeat ? std::optional<int>(kDefeat) : judge(fight);
    }

    static constexpr int kDefeat = 2;
    // The refusals the game shows in its message window.
    static constexpr const char* kDisagrees =
        "This battle did not end that way when the server fought it again. Nothing was paid.";
    static constexpr const char* kCannotCheck =
        "The server cannot check battle results at the moment. Please try again later.";

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<RefereeWorker>> workers_;
    std::vector<RefereeWorker*> idle_;
    int alive_ = 0;
    int timeoutMs_ = 0;
    std::string dataFolder_;
};

}  // namespace server
