#pragma once
// The asynchronous HTTP client: requests are transferred one after the other by libcurl on one
// worker thread, and every answer (also a failed one) is handed to the director's main-thread
// queue, so that the request's call-back runs at the start of a frame, on the main thread.
//
// Only http and https are spoken, redirects are not followed and certificates are verified. A
// connection that takes longer than the connection limit, a request that takes longer than the
// whole-request limit, or an answer larger than the size limit fails with no body.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

class HttpClient {
public:
    struct Limits {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        std::size_t maxResponseBytes = 8u << 20;
    };

    static HttpClient& getInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Limits apply to the requests transferred after the call.
    void setLimits(const Limits& limits);
    Limits getLimits() const;
    void setTimeoutForConnect(int seconds);
    void setTimeoutForRead(int seconds);

    // Queues the request; its call-back hears the answer on the main thread.
    void send(HttpRequest request);
    // Requests queued or being transferred, whose answers have not been posted yet.
    std::size_t pendingCount() const;

private:
    void run();
    void transfer(HttpResponse& response, const Limits& limits);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest> queue_;
    std::size_t active_ = 0;
    Limits limits_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
