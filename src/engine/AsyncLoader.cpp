/*
 * Passes jobs through a locked queue to a fixed set of threads, then posts what each job returns
 * to the director's main-thread queue. The mutex guards the queue, the running count and the stop
 * flag, and is not held while a job runs.
 */
#include "engine/AsyncLoader.h"

#include "engine/Director.h"

namespace engine {

AsyncLoader& AsyncLoader::instance() {
    static AsyncLoader loader;
    return loader;
}

AsyncLoader::~AsyncLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Waits for jobs already running; the queued ones were dropped above.
    for (std::thread& t : workers_) t.join();
}

void AsyncLoader::startWorkers() {
    // Started on first use: a headless tool that never loads in the background has no threads.
    if (!workers_.empty()) return;
    for (int i = 0; i < WORKER_COUNT; ++i) workers_.emplace_back([this] { work(); });
}

void AsyncLoader::run(Job job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        // Called under the lock, so two first callers cannot both start workers.
        startWorkers();
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::size_t AsyncLoader::jobsInFlight() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_;
}

void AsyncLoader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        Completion done = job();
        // Drops the job's captures before posting, while the completion still holds those it
        // shares, so their last reference does not go on this thread.
        job = nullptr;
        if (done) Director::instance().getMainThreadQueue().post(std::move(done));
        std::lock_guard lock(mutex_);
        --running_;
    }
}

}  // namespace engine
