#pragma once
// A client connection made by hand, for requests no HTTP library would send: bytes dripped one at
// a time, bodies that never end, connections that say nothing. It connects from any loopback
// address (127.0.0.0/8 all reach this machine), so a test can play many different clients.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

class RawPeer {
public:
    using Clock = std::chrono::steady_clock;

    RawPeer(const std::string& from, int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        connected_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
    }
    ~RawPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return connected_; }

    // False once the server has closed the connection.
    bool send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // The whole answer (headers and a body of Content-Length bytes), or what came before the
    // server closed or the time ran out.
    std::string answer(std::chrono::milliseconds within = std::chrono::seconds(10)) {
        Clock::time_point end = Clock::now() + within;
        std::string got;
        while (Clock::now() < end) {
            std::size_t head = got.find("\r\n\r\n");
            if (head != std::string::npos) {
                std::size_t at = got.find("Content-Length: ");
                std::size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
                if (got.size() >= head + 4 + length) return got.substr(0, head + 4 + length);
            }
            if (!readable(end)) break;
            char buffer[4096];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    // True when the server closes the connection within the time; what it sent before is dropped.
    bool closedWithin(std::chrono::milliseconds within) {
        Clock::time_point end = Clock::now() + within;
        while (readable(end)) {
            char buffer[4096];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
        }
        return false;
    }

private:
    bool readable(Clock::time_point end) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(left)) > 0;
    }

    int fd_ = -1;
    bool connected_ = false;
};

// A POST of a form body to the script, as a client on a kept-alive connection sends it.
inline std::string formPost(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}
