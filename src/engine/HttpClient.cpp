/*
 * Moves requests from the caller's thread to a worker and their answers back to the main thread.
 * send() queues under mutex_ and wakes run(), which takes one request at a time, lets transfer()
 * fill the response with the lock released, then posts the call-back to the director's queue.
 * mutex_ guards the queue, the limits, the active count and the stopping flag. The destructor
 * raises that flag, which ends an idle wait or aborts a running transfer, and then joins the
 * worker.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "engine/Director.h"

namespace engine {

namespace {

struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
    const bool* stopping;
    std::mutex* mutex;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
    // bytes held, a piece of 2 fits and a piece of 3 is refused.
    if (t.body->size() + bytes > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // makes libcurl end the transfer with a write error
    }
    t.body->append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    // Runs on the worker inside curl_easy_perform, so transfer() must be called without holding
    // mutex_, or this lock would deadlock.
    std::lock_guard lock(*t.mutex);
    return *t.stopping ? 1 : 0;  // non-zero aborts: the client is shutting down
}

void initCurlOnce() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // The director outlives every client: answers posted during exit still find its queue.
    Director::instance();
    initCurlOnce();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Requests that have not started are dropped, and their call-backs never run.
        queue_.clear();
    }
    wake_.notify_all();
    // Joined after the lock is released, because the worker needs mutex_ to see the flag.
    if (worker_.joinable()) worker_.join();
}

void HttpClient::setLimits(const Limits& limits) {
    std::lock_guard lock(mutex_);
    limits_ = limits;
}

HttpClient::Limits HttpClient::getLimits() const {
    std::lock_guard lock(mutex_);
    return limits_;
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard lock(mutex_);
    // Zero or negative seconds become 0, which libcurl reads as its own default connection limit,
    // not as unlimited.
    limits_.connectTimeoutMs = seconds > 0 ? seconds * 1000L : 0;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard lock(mutex_);
    // This bounds the whole transfer, not a single read; 0 switches that limit off in libcurl.
    limits_.totalTimeoutMs = seconds > 0 ? seconds * 1000L : 0;
}

void HttpClient::send(HttpRequest request) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(request));
        // The thread starts with the first request, under the lock so that two senders cannot both
        // start it.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + active_;
}

void HttpClient::run() {
    for (;;) {
        HttpRequest request;
        Limits limits;
        {
            std::unique_lock lock(mutex_);
            // The predicate covers spurious wake-ups and a notification sent before the worker
            // began to wait.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            limits = limits_;
            ++active_;
        }
        // Shared with the posted closure, so the response outlives this turn of the loop.
        auto response = std::make_shared<HttpResponse>(std::move(request));
        transfer(*response, limits);
        {
            std::lock_guard lock(mutex_);
            --active_;
            if (stopping_) return;
        }
        Director::instance().getMainThreadQueue().post([this, response] {
            if (const auto& callback = response->getHttpRequest().getResponseCallback())
                callback(this, response.get());
        });
    }
}

void HttpClient::transfer(HttpResponse& response, const Limits& limits) {
    const HttpRequest& request = response.getHttpRequest();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setErrorBuffer("cannot start a transfer");
        return;
    }
    Transfer t{&response.responseData(), limits.maxResponseBytes, false, &stopping_, &mutex_};
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Without this libcurl would not call onProgress, and shutdown would have to wait for the
    // transfer to end.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (request.getRequestType() == HttpRequest::Type::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.getRequestData().size()));
        // libcurl does not copy these bytes, so the request must stay unchanged until the transfer
        // ends; the explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.getRequestData().data());
    }
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);

    response.setResponseCode(code);
    // An HTTP error status such as 404 still counts as success here, since libcurl is not told to
    // fail on it.
    if (result == CURLE_OK) {
        response.setSucceed(true);
        return;
    }
    response.responseData().clear();
    // Tested first because libcurl would report the refused piece merely as a write error.
    if (t.tooLarge)
        response.setErrorBuffer("answer larger than " + std::to_string(limits.maxResponseBytes) + " bytes");
    else
        response.setErrorBuffer(error[0] ? error : curl_easy_strerror(result));
}

}  // namespace engine
