/*
 * Runs battles in a forked child and exchanges messages with it over a socket pair. The server
 * side sends a 32-bit size and an encoded fight, then waits for a 32-bit result; the child loops
 * over the same steps in reverse. Requests go strictly one at a time, and a failed exchange ends
 * the worker, because the stream could no longer be matched to its requests. Closing the server's
 * end is the normal signal for the child to leave.
 */
#include "server/RefereeWorker.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace server {

namespace {

// The largest message either side accepts: two army records are a few kilobytes.
constexpr std::uint32_t kMaxMessage = 1 << 20;

// One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into
// an error return; otherwise SIGPIPE could end the whole process.
bool sendAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads exactly size bytes; a deadline (steady clock) of zero waits for ever.
bool receiveAll(int fd, void* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        if (deadline != std::chrono::steady_clock::time_point{}) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The time left is worked out anew each round, so bytes that trickle in cannot stretch
            // the deadline. The test also keeps a negative value from poll, which would take it as
            // no time limit.
            if (left.count() <= 0) return false;
            pollfd pfd{fd, POLLIN, 0};
            int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
        }
        ssize_t n = ::recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the other side has closed; a message cut off halfway counts as a failure too.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Numbers travel as eight raw bytes in the machine's own order, which suits two processes forked
// from one program.
void putNumber(std::string& out, std::int64_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The length goes in front, so the text may hold any bytes: "abc" takes 8 + 3 = 11.
void putText(std::string& out, const std::string& text) {
    putNumber(out, static_cast<std::int64_t>(text.size()));
    out += text;
}

// Holds a reference, so the message must outlive the reader. The position never passes the end,
// which keeps the unsigned subtraction of the remaining size from wrapping.
class Reader {
public:
    explicit Reader(const std::string& in) : in_(in) {}
    bool number(std::int64_t& v) {
        if (in_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, in_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool text(std::string& t) {
        std::int64_t n = 0;
        // A negative length is refused before the cast, where it would turn into a huge one.
        if (!number(n) || n < 0 || static_cast<std::uint64_t>(n) > in_.size() - at_) return false;
        t.assign(in_, at_, static_cast<std::size_t>(n));
        at_ += static_cast<std::size_t>(n);
        return true;
    }

private:
    const std::string& in_;
    std::size_t at_ = 0;
};

std::string encodeFight(const RefereeFight& f) {
    std::string out;
    putNumber(out, f.seed);
    putNumber(out, f.mainLine ? 1 : 0);
    putNumber(out, f.chapter);
    putNumber(out, f.stage);
    putText(out, f.playerArmy);
    putText(out, f.enemyArmy);
    return out;
}

// The fields must be read in the very order in which encodeFight writes them.
bool decodeFight(const std::string& in, RefereeFight& f) {
    Reader r(in);
    std::int64_t seed = 0, main = 0, chapter = 0, stage = 0;
    if (!r.number(seed) || !r.number(main) || !r.number(chapter) || !r.number(stage) ||
        !r.text(f.playerArmy) || !r.text(f.enemyArmy))
        return false;
    f.seed = static_cast<long>(seed);
    f.mainLine = main != 0;
    f.chapter = static_cast<int>(chapter);
    f.stage = static_cast<int>(stage);
    return true;
}

// Everything the server had open (listeners, players' connections, the database) stays with the
// server: only the worker's own socket and the standard streams remain.
void closeInheritedFiles(int keep) {
    // With keep = 7 this closes everything from 8 up, and the loop then closes 3 to 6. If the
    // system call fails, the list in /proc is used instead.
    if (::syscall(SYS_close_range, keep + 1, ~0U, 0) == 0) {
        for (int fd = 3; fd < keep; ++fd) ::close(fd);
        return;
    }
    // The numbers are gathered first and closed afterwards, since closing during the walk would
    // change the directory being read.
    std::vector<int> open;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(d)) {
            int fd = std::atoi(e->d_name);
            if (fd > 2 && fd != keep && fd != ::dirfd(d)) open.push_back(fd);
        }
        ::closedir(d);
    }
    for (int fd : open) ::close(fd);
}

}  // namespace

RefereeWorker::~RefereeWorker() {
    stop();
}

bool RefereeWorker::start(const std::string& dataFolder, std::string* error) {
    stop();
    int pair[2];
    // Close-on-exec keeps the ends out of programs started later; a stray copy of the server's end
    // would stop the worker from seeing it close.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        if (error) *error = std::string("cannot make the battle checker's socket: ") + std::strerror(errno);
        return false;
    }
    // Only the calling thread exists in the child, and a lock held by another thread would stay
    // locked there, so the fork belongs before other threads are at work.
    pid_t pid = ::fork();
    if (pid < 0) {
        if (error) *error = std::string("cannot start the battle checker: ") + std::strerror(errno);
        ::close(pair[0]);
        ::close(pair[1]);
        return false;
    }
    if (pid == 0) {
        // The worker ends when its server does: the server's end of the socket closes with it.
        ::close(pair[0]);
        serve(pair[1], dataFolder);
    }
    ::close(pair[1]);
    pid_ = pid;
    socket_ = pair[0];
    return true;
}

std::optional<int> RefereeWorker::judge(const RefereeFight& fight, int timeoutMs) {
    if (!alive()) return std::nullopt;
    const std::string message = encodeFight(fight);
    const std::uint32_t size = static_cast<std::uint32_t>(message.size());
    std::int32_t result = 0;
    // The first fight also loads the game's content within this time, so the timeout must leave
    // room for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (size <= kMaxMessage && sendAll(socket_, &size, sizeof size) &&
        sendAll(socket_, message.data(), size) && receiveAll(socket_, &result, sizeof result, deadline))
        return result;
    // After a timeout the answer might still arrive and be taken for the next fight's result, so
    // the worker is given up.
    stop();
    return std::nullopt;
}

void RefereeWorker::stop() {
    if (socket_ >= 0) {
        ::close(socket_);  // the worker reads the end and leaves
        socket_ = -1;
    }
    if (pid_ > 0) {
        // The child gets about a second (200 waits of 5 ms) to leave by itself before it is
        // killed. Either way waitpid collects it, so no zombie remains.
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

void RefereeWorker::serve(int socket, const std::string& dataFolder) {
    closeInheritedFiles(socket);
    // The signal mask and handlers are inherited through the fork; unblocking and resetting them
    // lets SIGINT and SIGTERM end the worker in the default way.
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_UNBLOCK, &all, nullptr);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);

    bool loaded = false;
    for (;;) {
        std::uint32_t size = 0;
        std::string message;
        // The size is checked before the buffer grows to it. A closed socket also ends the loop
        // here.
        if (!receiveAll(socket, &size, sizeof size, {}) || size > kMaxMessage) break;
        message.resize(size);
        if (!receiveAll(socket, message.data(), size, {})) break;
        RefereeFight fight;
        if (!decodeFight(message, fight)) break;
        if (!loaded) {
            std::string error;
            if (!RefereeBattle::load(dataFolder, &error)) {
                std::fprintf(stderr, "kv server: %s\n", error.c_str());
                break;
            }
            loaded = true;
        }
        const std::int32_t result = RefereeBattle::fight(fight);
        if (!sendAll(socket, &result, sizeof result)) break;
    }
    // No clean-up of the game's state: it belongs to the server's process, of which this is a copy.
    ::_exit(0);
}

}  // namespace server
