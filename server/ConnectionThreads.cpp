/*
 * Runs each queued connection in a detached thread of its own and counts them in running_, so that
 * shutdown() can wait for the count to reach zero.
 */
#include "server/ConnectionThreads.h"

#include <cstdio>
#include <system_error>
#include <thread>

namespace server {

namespace {
// Kept per thread, so setting it does not touch connections served by other threads.
thread_local bool droppingNow = false;
}

bool ConnectionThreads::dropping() {
    return droppingNow;
}

void ConnectionThreads::enqueue(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the thread starts; otherwise shutdown() could see zero while a connection
        // is about to begin.
        ++running_;
    }
    try {
        std::thread([this, fn = std::move(fn)] {
            fn();
            std::lock_guard<std::mutex> lock(mutex_);
            if (--running_ == 0) done_.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the connection is closed unanswered, as a full queue would drop it.
        std::fprintf(stderr, "kv server: no thread for a new connection\n");
        droppingNow = true;
        fn();
        droppingNow = false;
        std::lock_guard<std::mutex> lock(mutex_);
        if (--running_ == 0) done_.notify_all();
    }
}

void ConnectionThreads::shutdown() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace server
