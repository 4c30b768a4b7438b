#pragma once
// The HTTP library's task queue for the servers: every accepted connection gets its own thread for
// as long as it lives. A fixed pool would let a few hundred idle or slow clients take every worker;
// here they cost a sleeping thread each, and the number of connections is bounded by the listener
// instead.
#include <httplib.h>

#include <condition_variable>
#include <mutex>

namespace server {

class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override;
    // Waits until every connection's thread has ended.
    void shutdown() override;
    // True while a connection is handed over without a thread of its own: it is to be closed at once.
    static bool dropping();

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int running_ = 0;
};

}  // namespace server
