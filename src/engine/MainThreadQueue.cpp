/*
 * Collects callables under a mutex and runs them in batches, with an atomic count that spares the
 * lock when nothing waits.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    count_.store(pending_.size(), std::memory_order_release);
}

void MainThreadQueue::runPending() {
    if (empty()) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
        count_.store(0, std::memory_order_release);
    }
    // The lock is released by now, so work may itself call post().
    for (auto& work : batch) work();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
    count_.store(0, std::memory_order_release);
}

}  // namespace engine
