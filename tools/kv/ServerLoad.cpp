/*
 * Puts a local server pair under load from many client threads and reports throughput, latency,
 * failures and lost writes. ServerLoad::run calls measure, which chooses a database, starts the
 * servers and runs one clientLoop per thread. Each loop sends its requests through a LoadClient,
 * which times them and counts failures in that thread's own ClientResult. After the threads are
 * joined, measure merges these results, reads back the last speed each client recorded, and shuts
 * the servers down before it removes a temporary folder.
 */
#include "ServerLoad.h"

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/PlistReader.h"
#include "server/LocalServers.h"

namespace {

using Clock = std::chrono::steady_clock;

// One client's tally. While the load runs only that client's thread writes it, so it needs no
// lock; measure reads it after the join.
struct ClientResult {
    std::vector<double> latenciesMs;
    long long failed = 0;
    long long lost = 0;
    int lastSpeed = -1;  // the last speed this client's squad was set to
    // The id and token of the latest game login. The final check in measure reuses them instead of
    // logging in again.
    int userId = -1;
    std::string token;
    std::string firstFailure;
};

class LoadClient {
public:
    LoadClient(int accountPort, int gamePort, ClientResult& result)
        : account_("127.0.0.1", accountPort), game_("127.0.0.1", gamePort), result_(result) {
        // Logins queue behind the password hashes; a player waits for them rather than give up.
        for (httplib::Client* c : {&account_, &game_}) {
            // Keeps one connection per server open across the rounds, so the latencies are not
            // dominated by connection setup.
            c->set_keep_alive(true);
            c->set_read_timeout(30, 0);
            // Turns off Nagle's algorithm, which could hold back small writes and add waiting time
            // to the measured latency.
            c->set_tcp_nodelay(true);
        }
    }

    // The answer, or an empty dictionary counted as a failure.
    engine::PlistValue post(bool toAccount, const std::string& script, const std::string& body) {
        std::string path =
            std::string(toAccount ? server::LocalServers::kAccountPath : server::LocalServers::kGamePath) +
            script;
        Clock::time_point t0 = Clock::now();
        auto res =
            (toAccount ? account_ : game_).Post(path.c_str(), body, "application/x-www-form-urlencoded");
        // Recorded before the answer is judged, so failed requests count too: the number of
        // latencies is the number of requests sent.
        result_.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // A transport error leaves res empty, while an HTTP error has a status; both are failures,
        // and only the first one's text is kept.
        if (!res || res->status != 200) {
            ++result_.failed;
            if (result_.firstFailure.empty())
                result_.firstFailure =
                    script + ": " +
                    (res ? "status " + std::to_string(res->status) : httplib::to_string(res.error()));
            return engine::PlistValue::dict();
        }
        engine::PlistValue answer = engine::PlistReader::parse(res->body);
        // A status of 200 is not enough: an answer that is no dictionary, or that carries
        // error_msg, is a failure as well.
        if (!answer.isDict() || answer.contains("error_msg")) {
            ++result_.failed;
            if (result_.firstFailure.empty())
                result_.firstFailure = script + ": " + answer.textOf("error_msg");
            return engine::PlistValue::dict();
        }
        return answer;
    }

private:
    httplib::Client account_, game_;
    // Borrowed from the caller, who must keep it alive for as long as this client.
    ClientResult& result_;
};

// The speed of squad 1 in an army text: the third field of the first squad record.
int firstSquadSpeed(const std::string& army) {
    std::size_t squad = army.find("1[S]12[S]");
    if (squad == std::string::npos) return -1;
    // The searched text is 9 characters long (1 + 3 + 2 + 3), so adding 9 lands on the first
    // character of the third field.
    return std::atoi(army.c_str() + squad + 9);
}

// Repeats the login and army round until end. The clock is checked only between rounds, so a round
// under way at the deadline is finished. A failed login abandons the round and starts the next
// one.
void clientLoop(int index, int accountPort, int gamePort, Clock::time_point end, ClientResult& result) {
    LoadClient c(accountPort, gamePort, result);
    const std::string account = "load-" + std::to_string(index);
    const std::string password = "pw-" + std::to_string(index);
    for (int round = 0; Clock::now() < end; ++round) {
        engine::PlistValue who =
            c.post(true, "accountLogin.php", "account=" + account + "&pass_word=" + password);
        if (!who.contains("user_id")) continue;
        const std::string id = who.textOf("user_id");
        engine::PlistValue values =
            c.post(false, "login.php", "user_id=" + id + "&user_password=" + password);
        if (!values.contains("cur_token")) continue;
        result.userId = std::atoi(id.c_str());
        result.token = values.textOf("cur_token");
        const std::string auth = "user_id=" + id + "&cur_token=" + result.token;
        c.post(false, "getItemFavorites.php", auth);
        c.post(false, "getArmyInfo.php", auth + "&army_id=1");
        // Cycles through 0, 1, 2, so each round asks for a different speed than the round before,
        // and a stale value shows up in the read below.
        int speed = round % 3;
        if (!c.post(false, "changeSquadSpeed.php",
                    auth + "&army_id=1&squad_id=0&speed=" + std::to_string(speed))
                 .isDict())
            continue;
        engine::PlistValue after = c.post(false, "getArmyInfo.php", auth + "&army_id=1");
        if (!after.contains("1")) continue;
        // Only this client writes this player's army, so the read must show its write.
        result.lastSpeed = speed;
        if (firstSquadSpeed(after.textOf("1")) != speed) ++result.lost;
    }
}

}  // namespace

// Adds its counts to report, so the caller passes a fresh one. Returns false only when the run
// could not start; failed requests and lost writes still give true and are left for the caller to
// judge.
bool ServerLoad::measure(const ServerLoadSettings& s, ServerLoadReport& report, std::string* error) {
    std::string dir;
    server::ServerConfig c = s.server;
    if (s.databasePath.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_load_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        if (!mkdtemp(pattern.data())) {
            if (error) *error = "cannot make a temporary folder";
            return false;
        }
        // dir is set only for a temporary folder. It stays empty for a database the caller named,
        // which keeps the cleanup at the end away from that file.
        dir = pattern;
        c.databasePath = dir + "/load.db";
    } else {
        c.databasePath = s.databasePath;
    }
    // Grows with the clients, whatever s.server says: 50 clients give 58 workers.
    c.workerThreads = s.clients + 8;
    // hardware_concurrency may return 0 when the count is unknown; the lower bound of 2 covers
    // that.
    c.maxConcurrentHashes = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));

    bool ok = false;
    {
        // The enclosing block destroys the servers before the temporary folder with their database
        // is removed.
        server::LocalServers servers(c);
        if (servers.start(error)) {
            // Sized once before the threads start and never resized, because each thread holds a
            // reference to its element.
            std::vector<ClientResult> results(static_cast<std::size_t>(s.clients));
            std::vector<std::thread> threads;
            Clock::time_point begin = Clock::now();
            Clock::time_point end = begin + std::chrono::seconds(s.seconds);
            for (int i = 0; i < s.clients; ++i)
                threads.emplace_back(clientLoop, i, servers.accountPort(), servers.gamePort(), end,
                                     std::ref(results[static_cast<std::size_t>(i)]));
            for (std::thread& t : threads) t.join();
            // Measured after the join, so it includes the rounds that ran past the deadline and
            // can exceed s.seconds.
            report.seconds = std::chrono::duration<double>(Clock::now() - begin).count();

            std::vector<double> all;
            for (ClientResult& r : results) {
                all.insert(all.end(), r.latenciesMs.begin(), r.latenciesMs.end());
                report.failed += r.failed;
                report.lostWrites += r.lost;
                // Keeps the failure of the lowest-numbered client that had one, which need not be
                // the earliest in time.
                if (report.firstFailure.empty()) report.firstFailure = r.firstFailure;
            }
            // The last write of every client must still be there once all have finished.
            for (int i = 0; i < s.clients; ++i) {
                ClientResult& r = results[static_cast<std::size_t>(i)];
                // No speed was recorded for this client, so there is nothing to compare.
                if (r.lastSpeed < 0) continue;
                // A separate result keeps the checking requests out of the request count and the
                // percentiles, which were gathered above.
                ClientResult check;
                LoadClient verify(servers.accountPort(), servers.gamePort(), check);
                engine::PlistValue a = verify.post(
                    false, "getArmyInfo.php",
                    "user_id=" + std::to_string(r.userId) + "&cur_token=" + r.token + "&army_id=1");
                if (firstSquadSpeed(a.textOf("1")) != r.lastSpeed) ++report.lostWrites;
            }
            report.requests = static_cast<long long>(all.size());
            std::sort(all.begin(), all.end());
            // Picks the sample at index q * size, rounded down: with 250 samples, 0.50 takes index
            // 125 and 0.99 takes index 247. The min keeps the index inside the list, and an empty
            // list gives 0.
            auto at = [&](double q) {
                return all.empty() ? 0.0
                                   : all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))];
            };
            report.p50Ms = at(0.50);
            report.p99Ms = at(0.99);
            report.maxMs = all.empty() ? 0.0 : all.back();
            servers.stop();
            ok = true;
        }
    }
    if (!dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return ok;
}

int ServerLoad::run(const ServerLoadSettings& s, std::ostream& out, std::ostream& err) {
    ServerLoadReport r;
    std::string error;
    if (!ServerLoad::measure(s, r, &error)) {
        err << "kv server-load: " << error << "\n";
        return 1;
    }
    // hashCost is printed as a label only; the settings the servers run with come from s.server.
    out << std::fixed << std::setprecision(1) << "clients            " << s.clients << "\n"
        << "seconds            " << r.seconds << "\n"
        << "password hashing   " << s.hashCost << "\n"
        << "requests           " << r.requests << "\n"
        << "requests/second    " << r.requestsPerSecond() << "\n"
        << std::setprecision(2) << "latency p50 (ms)   " << r.p50Ms << "\n"
        << "latency p99 (ms)   " << r.p99Ms << "\n"
        << "latency max (ms)   " << r.maxMs << "\n"
        << "failed requests    " << r.failed << "\n"
        << "lost writes        " << r.lostWrites << "\n";
    if (!r.firstFailure.empty()) out << "first failure      " << r.firstFailure << "\n";
    return r.failed == 0 && r.lostWrites == 0 ? 0 : 1;
}
