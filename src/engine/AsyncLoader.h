#pragma once
// Worker threads for the loads that would stall a frame: reading and parsing skeleton files and
// picture files. A job runs on a worker and gives back the work that finishes it, which runs on the
// main thread at the start of a later frame (through the director's main-thread queue), so caches
// and call-backs are only ever touched by the main thread. Jobs finish in any order.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AsyncLoader {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;

    static constexpr int WORKER_COUNT = 2;

    static AsyncLoader& instance();
    ~AsyncLoader();

    // The job runs on a worker thread; the completion it returns (if any) on the main thread.
    void run(Job job);
    // Jobs not yet finished on their worker (their completions may still be queued).
    std::size_t jobsInFlight() const;

private:
    AsyncLoader() = default;
    void startWorkers();
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
    std::size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
