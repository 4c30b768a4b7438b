#pragma once
// One listening HTTP server of the pair, hardened for the open network: each connection has its own
// thread (ConnectionThreads), a request must be read whole within its deadline, an idle connection
// is closed after the keep-alive time, a body is counted as it is read (with a length or chunked)
// and refused past the limit, each address may hold only a few connections at once, the port is
// never shared with another process, and stop() ends every connection within moments whatever
// its client is doing.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace server {

struct HttpLimits {
    std::size_t maxBodyBytes = 16 * 1024;
    // Request line and headers together.
    std::size_t maxHeaderBytes = 16 * 1024;
    int requestSeconds = 10;
    int keepAliveSeconds = 5;
    int writeSeconds = 10;
    int maxConnections = 2000;
    int maxConnectionsPerAddress = 16;
    int listenBacklog = 1024;
};

class HttpListener : public httplib::Server {
public:
    // A script's answer to a request whose body has been read whole.
    using BodyHandler =
        std::function<void(const httplib::Request&, const std::string& body, httplib::Response&)>;
    // Writes the answer of a refused request; status tells why (400, 404, 405, 408, 413, 503).
    using Refusal = std::function<void(httplib::Response&, int status)>;

    HttpListener(HttpLimits limits, Refusal refusal);
    ~HttpListener() override;

    // Routes POSTs whose path matches pattern; unmatched requests are refused with 404.
    void onPost(const std::string& pattern, BodyHandler handler);

    // Binds host:port (0: a free port) without sharing it; the port, or -1 with a reason.
    int bindTo(const std::string& host, int port, std::string* error);
    // Serves until shutdown(); run it on its own thread after bindTo.
    void serve();
    // Stops taking connections, ends the open ones and waits for their threads.
    void shutdown();

    int openConnections() const { return open_.load(); }

private:
    bool process_and_close_socket(int sock) override;
    bool admit(const std::string& address);
    void release(const std::string& address);
    // Writes a refusal to a connection that is turned away before its request is read.
    void turnAway(int sock);

    HttpLimits limits_;
    Refusal refusal_;
    int stopFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0};
    std::mutex mutex_;
    std::map<std::string, int> perAddress_;
};

}  // namespace server
