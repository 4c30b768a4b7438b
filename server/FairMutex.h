#pragma once
// A mutex that hands itself to its waiters in the order they came. Every request of the servers
// queues for the database; with the system's mutex a request could be passed over again and again
// while later ones barge ahead, and the slowest answers waited many times the usual time.
#include <condition_variable>
#include <deque>
#include <mutex>

namespace server {

class FairMutex {
public:
    void lock();
    void unlock();
    bool try_lock();

private:
    struct Waiter {
        std::condition_variable wake;
        bool turn = false;
    };
    std::mutex mutex_;
    bool held_ = false;
    std::deque<Waiter*> queue_;
};

}  // namespace server
