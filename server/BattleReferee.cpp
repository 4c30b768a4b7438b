/*
 * Shares a fixed set of worker processes among the threads that want a battle fought. A judge call
 * takes a worker off the idle list, fights without holding the mutex and then gives it back. Calls
 * that find no idle worker, and stop, wait on the same condition.
 */
#include "server/BattleReferee.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>

namespace server {

bool BattleReferee::start(const std::string& dataFolder, int workers, int timeoutMs, std::string* error) {
    // Comes before the lock below, because stop takes the same mutex.
    stop();
    if (dataFolder.empty()) {
        if (error)
            *error = "no data folder: the server fights reported battles again with the game's content";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    timeoutMs_ = timeoutMs;
    dataFolder_ = dataFolder;
    for (int i = 0; i < std::max(1, workers); ++i) {
        auto worker = std::make_unique<RefereeWorker>();
        if (!worker->start(dataFolder, error)) {
            workers_.clear();
            idle_.clear();
            alive_ = 0;
            return false;
        }
        idle_.push_back(worker.get());
        workers_.push_back(std::move(worker));
    }
    alive_ = static_cast<int>(workers_.size());
    return true;
}

void BattleReferee::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Battles under way finish first; their workers come back to the idle list.
    freed_.wait(lock, [this] { return static_cast<int>(idle_.size()) >= alive_; });
    idle_.clear();
    workers_.clear();
    alive_ = 0;
}

std::optional<int> BattleReferee::judge(const RefereeFight& fight) {
    RefereeWorker* worker = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [this] { return !idle_.empty() || alive_ == 0; });
        // Reached with an empty list only when no worker is left alive.
        if (idle_.empty()) return std::nullopt;
        worker = idle_.back();
        idle_.pop_back();
    }
    const auto started = std::chrono::steady_clock::now();
    std::optional<int> result = worker->judge(fight, timeoutMs_);
    // A worker found dead at once (not one that ran out of time) is replaced, and the battle
    // given to the new one.
    if (!result && std::chrono::steady_clock::now() - started < std::chrono::milliseconds(timeoutMs_) &&
        worker->start(dataFolder_, nullptr))
        result = worker->judge(fight, timeoutMs_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A dead worker is not given back, and the lower count keeps stop from waiting for it.
        if (worker->alive())
            idle_.push_back(worker);
        else
            --alive_;
    }
    // Wakes all waiters, since judge and stop wait for different things.
    freed_.notify_all();
    return result;
}

std::vector<pid_t> BattleReferee::processIds() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<pid_t> ids;
    for (const auto& w : workers_)
        if (w->alive()) ids.push_back(w->processId());
    return ids;
}

long BattleReferee::newSeed() {
    // The bound itself is never drawn, so 0 to 2^31 - 2 becomes 1 to 2^31 - 1.
    return static_cast<long>(randombytes_uniform(0x7fffffffU)) + 1;
}

}  // namespace server
