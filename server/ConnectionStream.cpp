/*
 * Reads and writes one socket for the HTTP library under a deadline. beginRequest() sets the
 * limits that the following reads and writes obey; until it is called the budget is 0 and a read
 * from the socket fails. Waiting goes through waitUntil(), which watches the stop descriptor next
 * to the socket. Received bytes pass through buffer_, where begin_ to end_ marks those not handed
 * out yet.
 */
#include "server/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {

namespace {

// An address of another family gives an empty ip and leaves port as it was.
void addressText(const sockaddr_storage& a, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

}  // namespace

void ConnectionStream::beginRequest(Clock::time_point deadline, std::size_t budget,
                                    std::chrono::seconds writeLimit) {
    deadline_ = deadline;
    budget_ = budget;
    writeLimit_ = writeLimit;
}

bool ConnectionStream::waitForRequest(std::chrono::seconds idle) {
    if (begin_ < end_) return true;  // the client sent its next request with the last one
    return waitUntil(POLLIN, Clock::now() + idle);
}

bool ConnectionStream::waitUntil(short events, Clock::time_point until) const {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{fd_, events, 0}, {stopFd_, POLLIN, 0}};
        // Waits in slices of at most a minute, which also fits the value into an int: 150 seconds
        // left become 60, 60 and 30. The time left is worked out anew each round, so signals
        // cannot stretch it.
        int n = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 60000)));
        if (n < 0 && errno == EINTR) continue;
        // Tested before the socket, so a stop wins even when data is ready.
        if (n < 0 || fds[1].revents) return false;
        // Errors and hang-ups count as ready too; the recv or send that follows meets them.
        if (fds[0].revents) return true;
    }
}

bool ConnectionStream::is_readable() const {
    return begin_ < end_ || waitUntil(POLLIN, deadline_);
}

bool ConnectionStream::is_writable() const {
    // The answer must be out a little after the request had to be in, however slowly it is taken.
    return waitUntil(POLLOUT, deadline_ + writeLimit_);
}

ssize_t ConnectionStream::read(char* ptr, std::size_t size) {
    if (size == 0) return 0;
    if (begin_ == end_) {
        if (budget_ == 0 || !waitUntil(POLLIN, deadline_)) return -1;
        ssize_t n;
        do {
            n = ::recv(fd_, buffer_.data(), std::min(buffer_.size(), budget_), 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return n;
        // Charged when bytes arrive, not when they are handed out. With 1000 left, recv asks for
        // 1000 at most; at 0 only bytes already buffered can still be read.
        budget_ -= static_cast<std::size_t>(n);
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
    }
    std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_.data() + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, std::size_t size) {
    if (!is_writable()) return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE, and MSG_DONTWAIT
        // keeps a full send buffer from blocking past the deadline.
        n = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0) addressText(a, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0) addressText(a, ip, port);
}

}  // namespace server
