#include "ServerLoad.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/PlistReader.h"
#include "server/LocalServers.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
    std::string host;
    int accountPort = 0;
    int gamePort = 0;
};

// Each client comes from a loopback address of its own (all of 127.0.0.0/8 reaches this machine),
// as players come from their own addresses; the servers' limit per address then sees them apart.
// Honest, slow and idle clients take different ranges.
std::string clientAddress(const Target& t, int range, int index) {
    if (t.host.rfind("127.", 0) != 0) return {};
    return "127." + std::to_string(range) + "." + std::to_string(index / 250) + "." +
           std::to_string(index % 250 + 1);
}

struct ClientResult {
    std::vector<double> latenciesMs;
    long long failed = 0;
    long long lost = 0;
    int lastSpeed = -1;  // the last speed this client's squad was set to
    long long battleReports = 0;
    // The id and token of the latest game login. The final check in measure reuses them instead of
    // logging in again.
    int userId = -1;
    std::string token;
    std::string firstFailure;
};

class LoadClient {
public:
    LoadClient(const Target& t, const std::string& from, ClientResult& result)
        : account_(t.host, t.accountPort), game_(t.host, t.gamePort), result_(result) {
        // Logins queue behind the password hashes; a player waits for them rather than give up.
        for (httplib::Client* c : {&account_, &game_}) {
            c->set_keep_alive(true);
            c->set_read_timeout(30, 0);
            c->set_tcp_nodelay(true);
            if (!from.empty()) c->set_interface(from.c_str());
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

void honestLoop(int index, const std::vector<Target>& targets, bool reports, Clock::time_point end,
                ClientResult& result) {
    const std::string account = "load-" + std::to_string(index);
    const std::string password = "pw-" + std::to_string(index);
    // One connection pair per target, kept alive; each round goes to the next target, so a player
    // moves across the processes.
    std::vector<std::unique_ptr<LoadClient>> clients;
    for (const Target& t : targets)
        clients.push_back(std::make_unique<LoadClient>(t, clientAddress(t, 10, index), result));
    for (int round = 0; Clock::now() < end; ++round) {
        LoadClient& c = *clients[static_cast<std::size_t>(index + round) % clients.size()];
        engine::PlistValue who =
            c.post(true, "accountLogin.php", "account=" + account + "&pass_word=" + password);
        if (!who.contains("user_id")) {
            // A server that does not answer is not hammered: the player tries again a little later.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const std::string id = who.textOf("user_id");
        engine::PlistValue values =
            c.post(false, "login.php", "user_id=" + id + "&user_password=" + password);
        if (!values.contains("cur_token")) continue;
        result.userId = std::atoi(id.c_str());
        result.token = values.textOf("cur_token");
        const std::string auth = "user_id=" + id + "&cur_token=" + result.token;
        c.post(false, "getItemFavorites.php", auth);
        c.post(false, "getArmyInfo.php", auth + "&army_id=1");
        if (reports) {
            const std::string stage = auth + "&act_id=1&process=1";
            const std::string record = c.post(false, "requestStageFight.php", stage).textOf("record_id");
            const long long failedBefore = result.failed;
            if (!record.empty()) {
                c.post(false, "updateStageProcess.php", stage + "&fight_result=1&record_id=" + record);
                if (result.failed == failedBefore) ++result.battleReports;
            }
        }
        int speed = round % 3;
        long long failedBefore = result.failed;
        c.post(false, "changeSquadSpeed.php", auth + "&army_id=1&squad_id=0&speed=" + std::to_string(speed));
        if (result.failed != failedBefore) {
            // Not acknowledged: whether it was stored is not known, so the end check waits for the
            // next acknowledged write.
            result.lastSpeed = -1;
            continue;
        }
        result.lastSpeed = speed;
        engine::PlistValue after = c.post(false, "getArmyInfo.php", auth + "&army_id=1");
        // Only this client writes this player's army, so the read must show its write.
        if (after.contains("1") && firstSquadSpeed(after.textOf("1")) != speed) ++result.lost;
    }
}

// A connection from the given address, or -1.
int connectFrom(const Target& t, const std::string& from) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{}, remote{};
    local.sin_family = remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(t.gamePort));
    bool ok = inet_pton(AF_INET, t.host.c_str(), &remote.sin_addr) == 1 &&
              (from.empty() || (inet_pton(AF_INET, from.c_str(), &local.sin_addr) == 1 &&
                                ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0)) &&
              ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the server has closed the connection (waiting at most ms).
bool closedByServer(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buffer[512];
    return ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0;
}

// A slow client drips a request a byte a second; an idle one says nothing. Both connect again as
// soon as the server closes them, so that they are always there.
void unhurriedLoop(bool slow, int index, const std::vector<Target>& targets, Clock::time_point end,
                   std::atomic<long long>& cut) {
    const Target& t = targets[static_cast<std::size_t>(index) % targets.size()];
    const std::string from = clientAddress(t, slow ? 20 : 30, index);
    const std::string body = "user_id=1&cur_token=" + std::string(64, '0');
    const std::string request = "POST " + std::string(server::LocalServers::kGamePath) +
                                "getItemFavorites.php HTTP/1.1\r\nHost: " + t.host +
                                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    while (Clock::now() < end) {
        int fd = connectFrom(t, from);
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        std::size_t at = 0;
        while (Clock::now() < end) {
            if (slow && at < request.size() && ::send(fd, &request[at++], 1, MSG_NOSIGNAL) != 1) break;
            if (closedByServer(fd, 1000)) break;
        }
        if (Clock::now() < end) ++cut;
        ::close(fd);
    }
}

double loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    return one;
}

// HOST:PORT (the game server on the next port) or HOST:PORT:GAMEPORT.
bool parseTargets(const std::vector<std::string>& texts, std::vector<Target>& out, std::string* error) {
    for (const std::string& text : texts) {
        Target t;
        std::size_t first = text.find(':');
        std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
        t.host = text.substr(0, first);
        auto port = [&](std::size_t from, std::size_t to) {
            std::optional<int> p;
            if (from == std::string::npos) return p;
            std::string digits = text.substr(from + 1, to == std::string::npos ? to : to - from - 1);
            if (!digits.empty() && digits.size() <= 5 &&
                digits.find_first_not_of("0123456789") == std::string::npos)
                p = std::atoi(digits.c_str());
            return p;
        };
        std::optional<int> account = port(first, second);
        std::optional<int> game = second == std::string::npos
                                      ? (account ? std::optional<int>(*account + 1) : account)
                                      : port(second, std::string::npos);
        in_addr ignored{};
        if (!account || !game || *account <= 0 || *game <= 0 || *account > 65535 || *game > 65535 ||
            inet_pton(AF_INET, t.host.c_str(), &ignored) != 1) {
            if (error) *error = "a target is an IPv4 address and the account server's port: " + text;
            return false;
        }
        t.accountPort = *account;
        t.gamePort = *game;
        out.push_back(t);
    }
    return true;
}

void runClients(const ServerLoadSettings& s, const std::vector<Target>& targets, ServerLoadReport& report) {
    std::vector<ClientResult> results(static_cast<std::size_t>(s.clients));
    std::atomic<long long> slowCut{0}, idleCut{0};
    std::vector<std::thread> threads;
    report.loadBefore = loadAverage();
    Clock::time_point begin = Clock::now();
    Clock::time_point end = begin + std::chrono::seconds(s.seconds);
    // The unhurried ones first, so that the honest clients meet them from the start.
    for (int i = 0; i < s.slowClients; ++i)
        threads.emplace_back(unhurriedLoop, true, i, std::cref(targets), end, std::ref(slowCut));
    for (int i = 0; i < s.idleClients; ++i)
        threads.emplace_back(unhurriedLoop, false, i, std::cref(targets), end, std::ref(idleCut));
    std::this_thread::sleep_for(std::chrono::milliseconds(s.slowClients + s.idleClients > 0 ? 500 : 0));
    for (int i = 0; i < s.clients; ++i)
        threads.emplace_back(honestLoop, i, std::cref(targets), s.reports, end,
                             std::ref(results[static_cast<std::size_t>(i)]));
    for (std::thread& t : threads) t.join();
    report.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    report.loadAfter = loadAverage();
    report.slowCut = slowCut;
    report.idleCut = idleCut;

    std::vector<double> all;
    for (ClientResult& r : results) {
        all.insert(all.end(), r.latenciesMs.begin(), r.latenciesMs.end());
        report.failed += r.failed;
        report.lostWrites += r.lost;
        report.battleReports += r.battleReports;
        report.lostAtOnce += r.lost;
        if (report.firstFailure.empty()) report.firstFailure = r.firstFailure;
    }
    // The last write of every client must still be there once all have finished, seen from another
    // process than the one that took it (the next one that answers, should one have gone down).
    for (int i = 0; i < s.clients; ++i) {
        ClientResult& r = results[static_cast<std::size_t>(i)];
        if (r.lastSpeed < 0) continue;
        int seen = -1;
        for (std::size_t k = 1; k <= targets.size() && seen < 0; ++k) {
            ClientResult check;
            const Target& t = targets[(static_cast<std::size_t>(i) + k) % targets.size()];
            LoadClient verify(t, clientAddress(t, 10, i), check);
            // A fresh login: the last one may have replaced the token without its answer arriving.
            const std::string password = "pw-" + std::to_string(i);
            engine::PlistValue values = verify.post(
                false, "login.php", "user_id=" + std::to_string(r.userId) + "&user_password=" + password);
            engine::PlistValue a = verify.post(false, "getArmyInfo.php",
                                               "user_id=" + std::to_string(r.userId) +
                                                   "&cur_token=" + values.textOf("cur_token") + "&army_id=1");
            if (a.contains("1")) seen = firstSquadSpeed(a.textOf("1"));
        }
        if (seen != r.lastSpeed) ++report.lostWrites;
    }
    report.requests = static_cast<long long>(all.size());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))];
    };
    report.p50Ms = at(0.50);
    report.p99Ms = at(0.99);
    report.maxMs = all.empty() ? 0.0 : all.back();
}

}  // namespace

bool ServerLoad::measure(const ServerLoadSettings& s, ServerLoadReport& report, std::string* error) {
    std::vector<Target> targets;
    if (!parseTargets(s.targets, targets, error)) return false;
    if (!targets.empty()) {
        runClients(s, targets, report);
        return true;
    }

    std::string dir;
    server::ServerConfig c = s.server;
    // Reports need fights, and a player's stamina pays for only a few: here they cost none.
    if (s.reports) c.stageFightStamina = 0;
    if (s.databasePath.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_load_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            if (error) *error = "cannot make a temporary folder";
            return false;
        }
        dir = pattern;
        c.databasePath = dir + "/load.db";
    } else {
        c.databasePath = s.databasePath;
    }
    bool ok = false;
    {
        server::LocalServers servers(c);
        if (servers.start(error)) {
            targets.push_back(Target{c.host, servers.accountPort(), servers.gamePort()});
            runClients(s, targets, report);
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
    out << std::fixed << std::setprecision(1) << "targets            "
        << (s.targets.empty() ? 1 : s.targets.size()) << (s.targets.empty() ? " (started here)" : "") << "\n"
        << "honest clients     " << s.clients << "\n"
        << "slow clients       " << s.slowClients << " (connections closed by the servers: " << r.slowCut
        << ")\n"
        << "idle clients       " << s.idleClients << " (connections closed by the servers: " << r.idleCut
        << ")\n"
        << "seconds            " << r.seconds << "\n"
        << "password hashing   " << (s.targets.empty() ? s.hashCost : "the targets' own") << "\n"
        << "requests           " << r.requests << "\n"
        << "requests/second    " << r.requestsPerSecond() << "\n"
        << std::setprecision(2) << "latency p50 (ms)   " << r.p50Ms << "\n"
        << "latency p99 (ms)   " << r.p99Ms << "\n"
        << "latency max (ms)   " << r.maxMs << "\n"
        << "failed requests    " << r.failed << "\n"
        << "battle reports     " << r.battleReports << " ("
        << (r.seconds > 0 ? static_cast<double>(r.battleReports) / r.seconds : 0.0) << " a second)\n"
        << "lost writes        " << r.lostWrites << " (" << r.lostAtOnce
        << " missing from the read right after)\n"
        << "load average       " << r.loadBefore << " before, " << r.loadAfter << " after\n";
    if (!r.firstFailure.empty()) out << "first failure      " << r.firstFailure << "\n";
    return r.failed == 0 && r.lostWrites == 0 ? 0 : 1;
}
