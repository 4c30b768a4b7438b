#pragma once
// Work that other threads (HTTP transfers, SDK call-backs) hand to the main thread; it runs first
// in the next frame, in the order it was posted.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs what was posted before the call; work posted meanwhile waits for the next frame.
    void runPending();
    bool empty() const { return count_.load(std::memory_order_acquire) == 0; }
    void clear();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::atomic<std::size_t> count_{0};
};

}  // namespace engine
