#pragma once
// One client connection as the HTTP library reads and writes it. Every read and write waits at most
// until the deadline of the request in progress, and gives up at once when the server stops, so a
// client that sends or takes its bytes slowly cannot keep a connection busy for long. A request may
// not read more than its byte budget (headers and body together).
#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace server {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // stopFd becomes readable when the server stops.
    ConnectionStream(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}

    // Starts the next request: its deadline and its byte budget.
    void beginRequest(Clock::time_point deadline, std::size_t budget, std::chrono::seconds writeLimit);
    // Waits until the next request's first bytes arrive; false on close, stop or after idle.
    bool waitForRequest(std::chrono::seconds idle);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return fd_; }

private:
    // Waits for the socket to be ready (POLLIN or POLLOUT) until the time given; false otherwise.
    bool waitUntil(short events, Clock::time_point until) const;

    int fd_;
    int stopFd_;
    Clock::time_point deadline_{};
    std::chrono::seconds writeLimit_{5};
    std::size_t budget_ = 0;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0, end_ = 0;
};

}  // namespace server
