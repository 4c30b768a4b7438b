#include "server/HttpListener.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "server/ConnectionStream.h"
#include "server/ConnectionThreads.h"

namespace server {

namespace {

// Set by a script's body reader when the rest of the request cannot be read: the answer then ends
// the connection. Each connection is served on its own thread, one request at a time.
thread_local bool closeAfterAnswer = false;

const char* statusText(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        default:
            return "Service Unavailable";
    }
}

// A length of decimal digits only; nothing for anything else (signs, blanks, overflow).
bool parseLength(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// The address a client's connections are counted under (an IPv4 client reached over IPv6 is the
// same client).
std::string clientKey(const std::string& ip) {
    const std::string mapped = "::ffff:";
    return ip.compare(0, mapped.size(), mapped) == 0 ? ip.substr(mapped.size()) : ip;
}

}  // namespace

HttpListener::HttpListener(HttpLimits limits, Refusal refusal)
    : limits_(limits), refusal_(std::move(refusal)) {
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    new_task_queue = [] { return new ConnectionThreads(); };
    set_payload_max_length(limits_.maxBodyBytes);
    set_keep_alive_timeout(limits_.keepAliveSeconds);
    set_read_timeout(limits_.requestSeconds, 0);
    set_write_timeout(limits_.writeSeconds, 0);
    // Small answers must not wait for the peer's delayed acknowledgement.
    set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which lets a second server on the same port
    // take half of the connections; a port in use must be an error at start instead.
    set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        auto refuse = [&](int status) {
            closeAfterAnswer = true;  // whatever body follows is not read
            res.status = status;
            return HandlerResponse::Handled;
        };
        if (req.method != "POST") return refuse(405);
        std::size_t encodings = req.get_header_value_count("Transfer-Encoding");
        std::size_t lengths = req.get_header_value_count("Content-Length");
        // One way of telling where the body ends, never two that could disagree.
        if (encodings + lengths != 1) return refuse(encodings + lengths == 0 ? 411 : 400);
        if (encodings == 1)
            return strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0
                       ? HandlerResponse::Unhandled
                       : refuse(400);
        std::uint64_t length = 0;
        if (!parseLength(req.get_header_value("Content-Length"), length)) return refuse(400);
        if (length > limits_.maxBodyBytes) return refuse(413);
        return HandlerResponse::Unhandled;
    });
    set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        if (res.status == 411) res.status = 400;
        refusal_(res, res.status);
    });
}

HttpListener::~HttpListener() {
    shutdown();
    if (stopFd_ >= 0) ::close(stopFd_);
}

void HttpListener::onPost(const std::string& pattern, BodyHandler handler) {
    Post(pattern, [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                       const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        bool whole = reader([&](const char* data, std::size_t size) {
            if (body.size() + size > limits_.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (!whole) {
            closeAfterAnswer = true;
            res.status = tooLarge ? 413 : 400;
            return;
        }
        handler(req, body, res);
    });
}

int HttpListener::bindTo(const std::string& host, int port, std::string* error) {
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        if (error)
            *error = "cannot listen on " + host + ":" + std::to_string(port) +
                     (port == 0 ? "" : " (is the port in use?)");
        return -1;
    }
    // The library listens with a queue of five pending connections, too few for players arriving
    // together; its listening socket is ours to widen.
    ::listen(svr_sock_, limits_.listenBacklog);
    // Every unmatched request is still read with the body limit, then refused.
    onPost(".*",
           [](const httplib::Request&, const std::string&, httplib::Response& res) { res.status = 404; });
    return bound;
}

void HttpListener::serve() {
    listen_after_bind();
}

void HttpListener::shutdown() {
    if (stopping_.exchange(true)) return;
    std::uint64_t one = 1;
    if (stopFd_ >= 0 && ::write(stopFd_, &one, sizeof one) < 0) {
        // An eventfd write fails only on overflow; the value is already non-zero then.
    }
    stop();
}

bool HttpListener::admit(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    int& mine = perAddress_[address];
    if (open_.load() >= limits_.maxConnections || mine >= limits_.maxConnectionsPerAddress) {
        if (mine == 0) perAddress_.erase(address);
        return false;
    }
    ++mine;
    ++open_;
    return true;
}

void HttpListener::release(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
    --open_;
}

void HttpListener::turnAway(int sock) {
    httplib::Response res;
    res.status = 503;
    refusal_(res, 503);
    std::string reply = "HTTP/1.1 503 " + std::string(statusText(503)) +
                        "\r\nContent-Type: " + res.get_header_value("Content-Type") +
                        "\r\nContent-Length: " + std::to_string(res.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + res.body;
    // Best effort only: a client that does not take it at once is not waited for.
    if (::send(sock, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) return;
}

bool HttpListener::process_and_close_socket(int sock) {
    auto finish = [sock] {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    };
    if (ConnectionThreads::dropping() || stopping_) {
        finish();
        return false;
    }
    ConnectionStream stream(sock, stopFd_);
    std::string ip;
    int port = 0;
    stream.get_remote_ip_and_port(ip, port);
    const std::string key = clientKey(ip);
    if (!admit(key)) {
        turnAway(sock);
        finish();
        return false;
    }
    const std::size_t budget = limits_.maxHeaderBytes + 2 * limits_.maxBodyBytes + 4096;
    while (!stopping_ && stream.waitForRequest(std::chrono::seconds(limits_.keepAliveSeconds))) {
        closeAfterAnswer = false;
        stream.beginRequest(ConnectionStream::Clock::now() + std::chrono::seconds(limits_.requestSeconds),
                            budget, std::chrono::seconds(limits_.writeSeconds));
        bool closed = false;
        bool answered = process_request(stream, stopping_, closed, nullptr);
        if (!answered || closed || closeAfterAnswer) break;
    }
    release(key);
    finish();
    return true;
}

}  // namespace server
