/*
 * Plays the same battle under the seeds 1 to N and sums up the outcomes. The parent loads the
 * setup once, forks workers that each take a share of the seeds, and gives each a pipe of its own.
 * The workers send fixed-size records, which the parent collects with poll until every pipe has
 * ended. Only then does it reap the workers, check that no battle is absent, and print text or
 * JSON.
 */
#include "SimCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "BattleCommand.h"
#include "BattleSetup.h"
#include "figures/KVUtilsArmature.h"

namespace {

struct SimArguments {
    BattleOptions battle;
    int runs = 100;
    // Zero or less means one worker per processor.
    int jobs = 0;
    bool json = false;
};

// What a worker sends back for one battle.
struct RunRecord {
    // Travels through the pipe as raw bytes, so it must stay trivially copyable. It is 20 bytes:
    // five 32-bit integers.
    int32_t seed;
    int32_t result;
    int32_t turns;
    int32_t survivors[2];
};

// Loops because write may take only part of the data; an interrupted call is tried again, and any
// other failure gives false.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Runs the battles of seeds first, first + step, ... up to runs and reports each on fd.
[[noreturn]] void worker(const BattleSetup& setup, int first, int step, int runs, int fd) {
    // With 4 workers and 10 runs, worker 1 plays seeds 1, 5 and 9, and worker 4 plays 4 and 8, so
    // no seed is played twice.
    for (int seed = first; seed <= runs; seed += step) {
        const BattleOutcome out = setup.Run(seed, nullptr);
        const RunRecord r{seed, out.result, out.turns, {out.sides[0].actorsLeft, out.sides[1].actorsLeft}};
        if (!writeAll(fd, &r, sizeof r)) break;
    }
    ::close(fd);
    // _exit below runs no destructors or exit handlers and flushes no stdio buffers, so both are
    // called by hand here.
    KVUtils::Armature_Uninstall();
    std::fflush(nullptr);
    ::_exit(0);
}

void drawProgress(int done, int total) {
    const int width = 40;
    // 25 of 100 battles fill 10 of the 40 cells; a total of 0 shows a full bar.
    const int filled = total > 0 ? done * width / total : width;
    std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(width - filled), '.') << "] " << done << "/" << total
              << std::flush;
}

int run(const KvOptions& common, const SimArguments& args) {
    applyKvOptions(common);
    if (args.runs < 1) {
        std::cerr << "kv sim: --runs must be at least 1\n";
        return 1;
    }
    BattleSetup setup;
    std::string error;
    if (!setup.Load(args.battle, &error)) {
        std::cerr << "kv sim: " << error << "\n";
        return 1;
    }
    for (const std::string& warning : setup.warnings) std::cerr << "kv sim: " << warning << "\n";
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int jobs =
        args.jobs > 0 ? args.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more workers than battles, so each one has at least its first seed to play.
    jobs = std::min(jobs, args.runs);

    // The battle state is process-wide, so each worker is a process of its own; the definitions
    // loaded above are shared with the workers as they fork.
    std::vector<int> pipes;
    std::vector<pid_t> children;
    // Text still buffered at the fork would be copied into each child and could be printed again.
    std::cout.flush();
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::cerr << "kv sim: cannot create a pipe\n";
            return 1;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::cerr << "kv sim: cannot start a worker\n";
            return 1;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the read ends of the workers started before it and has no use for
            // them.
            for (int fd : pipes) ::close(fd);
            worker(setup, w + 1, jobs, args.runs, fds[1]);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now, before the next fork, so the worker alone holds
        // it and its exit brings end of file on this pipe.
        pipes.push_back(fds[0]);
        children.push_back(pid);
    }

    const bool progress = ::isatty(STDERR_FILENO);
    std::vector<RunRecord> records;
    records.reserve(static_cast<std::size_t>(args.runs));
    std::vector<pollfd> polls;
    for (int fd : pipes) polls.push_back({fd, POLLIN, 0});
    // Shares its index with polls and pipes. A read can end inside a record: 4096 bytes hold 204
    // records and 16 bytes of the next, which wait here for the rest.
    std::vector<std::string> partial(pipes.size());
    std::size_t open = pipes.size();
    while (open > 0) {
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            // A hang-up is read as well, since records may still be in the pipe; the read that
            // returns 0 ends it.
            if (polls[i].fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(polls[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(polls[i].fd);
                // poll skips entries with a negative descriptor, so the slot stays and the indexes
                // keep matching.
                polls[i].fd = -1;
                --open;
                continue;
            }
            partial[i].append(buffer, static_cast<std::size_t>(n));
            while (partial[i].size() >= sizeof(RunRecord)) {
                RunRecord r;
                std::memcpy(&r, partial[i].data(), sizeof r);
                partial[i].erase(0, sizeof r);
                records.push_back(r);
            }
            if (progress) drawProgress(static_cast<int>(records.size()), args.runs);
        }
    }
    int failedWorkers = 0;
    // Waiting comes after the pipes are drained; a worker blocked on a full pipe would otherwise
    // never exit.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
    }
    if (progress) std::cerr << "\n";
    // A worker that stops after a failed write still exits with 0, so the number of records is
    // checked too.
    if (failedWorkers > 0 || static_cast<int>(records.size()) != args.runs) {
        std::cerr << "kv sim: " << failedWorkers << " worker(s) failed; " << records.size() << " of "
                  << args.runs << " battles reported\n";
        return 1;
    }

    int victories = 0, draws = 0, defeats = 0;
    double turns = 0, turns2 = 0, survivors[2] = {0, 0};
    // Records arrive in no fixed seed order, which the sums don't depend on. Results 1, 2 and 3
    // are victory, defeat and draw.
    for (const RunRecord& r : records) {
        victories += r.result == 1;
        defeats += r.result == 2;
        draws += r.result == 3;
        turns += r.turns;
        turns2 += static_cast<double>(r.turns) * r.turns;
        survivors[0] += r.survivors[0];
        survivors[1] += r.survivors[1];
    }
    const double n = static_cast<double>(records.size());
    const double mean = turns / n;
    // Population standard deviation: turns 4 and 6 give a mean of 5 and a mean square of 26, so 1.
    // Rounding can push the difference just below zero, where sqrt would give NaN.
    const double spread = std::sqrt(std::max(0.0, turns2 / n - mean * mean));
    if (args.json) {
        nlohmann::ordered_json out = {{"runs", args.runs},
                                      {"victories", victories},
                                      {"draws", draws},
                                      {"defeats", defeats},
                                      {"turnsMean", mean},
                                      {"turnsStdDev", spread},
                                      {"survivorsMean", {survivors[0] / n, survivors[1] / n}}};
        std::cout << out.dump() << "\n";
        return 0;
    }
    std::cout << args.runs << " battles against " << setup.enemyName << " (seeds 1 to " << args.runs << ")\n"
              << std::fixed << std::setprecision(1) << "  victories " << 100.0 * victories / n << "%, draws "
              << 100.0 * draws / n << "%, defeats " << 100.0 * defeats / n << "%\n"
              << "  turns: mean " << mean << ", standard deviation " << spread << "\n"
              << std::setprecision(2) << "  survivors: player " << survivors[0] / n << ", opponent "
              << survivors[1] / n << " on average\n";
    return 0;
}

}  // namespace

// The callback runs during parsing, after this function has returned. It therefore shares
// ownership of args, while options and exitCode are held by reference and must outlive the parse.
void addSimCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto args = std::make_shared<SimArguments>();
    auto* sim = app.add_subcommand("sim", "run many battles of the same armies and sum them up");
    addBattleOptions(*sim, args->battle);
    sim->add_option("--runs", args->runs, "battles, with seeds 1 to N")->capture_default_str();
    sim->add_option("--jobs", args->jobs, "worker processes (default: one per processor)");
    sim->add_flag("--json", args->json, "print the summary as one JSON object");
    sim->callback([&options, &exitCode, args] { exitCode = run(options, *args); });
}
