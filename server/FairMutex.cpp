/*
 * A mutex that serves waiting threads in the order they came, by passing ownership to the first in
 * queue_ while held_ stays true.
 */
#include "server/FairMutex.h"

namespace server {

void FairMutex::lock() {
    std::unique_lock<std::mutex> guard(mutex_);
    if (!held_ && queue_.empty()) {
        held_ = true;
        return;
    }
    // Lives on the waiting thread's stack; queue_ points to it until unlock() removes it.
    Waiter me;
    queue_.push_back(&me);
    me.wake.wait(guard, [&me] { return me.turn; });
}

bool FairMutex::try_lock() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (held_ || !queue_.empty()) return false;
    held_ = true;
    return true;
}

void FairMutex::unlock() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (queue_.empty()) {
        held_ = false;
        return;
    }
    // Handed over directly: the first waiter holds the mutex from here on.
    Waiter* next = queue_.front();
    queue_.pop_front();
    next->turn = true;
    // Notified under the guard, so the waiter cannot return and destroy its Waiter during this
    // call.
    next->wake.notify_one();
}

}  // namespace server
