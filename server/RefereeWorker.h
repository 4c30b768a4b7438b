#pragma once
// A process of its own that fights reported battles again. The battle keeps its state in the
// process (one engine, one turn loop, one random source), and a server may share its process with
// a game being played, so the server never fights in its own process: the worker is forked when
// the server starts, before it takes connections, loads the game's content at its first battle
// and then answers one battle after another over a socket. It ends with its server.
#include <sys/types.h>

#include <optional>
#include <string>

#include "server/RefereeBattle.h"

namespace server {

class RefereeWorker {
public:
    RefereeWorker() = default;
    ~RefereeWorker();
    RefereeWorker(const RefereeWorker&) = delete;
    RefereeWorker& operator=(const RefereeWorker&) = delete;

    // False with the reason when the process cannot be made.
    bool start(const std::string& dataFolder, std::string* error);
    // The battle's result (RefereeBattle::fight), or nothing when the worker failed or did not
    // answer in time; a failed worker is stopped and fights no more.
    std::optional<int> judge(const RefereeFight& fight, int timeoutMs);
    void stop();
    bool alive() const { return pid_ > 0; }
    pid_t processId() const { return pid_; }

private:
    [[noreturn]] static void serve(int socket, const std::string& dataFolder);

    pid_t pid_ = -1;
    int socket_ = -1;
};

}  // namespace server
