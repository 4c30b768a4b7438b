#pragma once
// A real HTTP server on 127.0.0.1, on a free port, for the length of one test. Handlers are
// cpp-httplib's: they see the decoded form fields of a POST body in req.params.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }

    // Binds a free port and serves on a thread of its own; the port, or -1.
    int start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return -1;
        // The socket listens from the bind on: early requests wait in its backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The library's stop does nothing to a server whose loop has not begun, which would then
        // wait for a connection for ever: a test that stops at once must find it running.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    void stop() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string base(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A port nobody listens on: one the system hands out, bound and closed again at once.
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return -1;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        int port = -1;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        ::close(fd);
        return port;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};
