#pragma once
// A load run against the servers: honest clients on loopback, each looping over a login, the
// collection, its army and a change to the army for a fixed time, beside slow clients (who drip
// their requests a byte a second) and idle ones (who connect and say nothing). Every change is read
// back at once and again at the end; a change that is not there is a lost write. The run starts
// one server pair of its own with the settings kv server has, or loads running ones (--target).
#include <iosfwd>
#include <string>
#include <vector>

#include "server/ServerConfig.h"

struct ServerLoadSettings {
    int clients = 50;
    int slowClients = 0;
    int idleClients = 0;
    int seconds = 30;
    // Each round of an honest client also asks for a fight of the first stage and reports it won
    // (the starter army wins it), which the game server confirms by fighting the battle again; a
    // reported defeat it would take unfought.
    bool reports = false;
    // Account servers as HOST:PORT, each with its game server on the next port; empty: a pair of
    // its own is started over databasePath.
    std::vector<std::string> targets;
    std::string databasePath;  // empty: a new file in a temporary folder
    std::string hashCost = "interactive";
    // The settings of the pair the run starts itself, as kv server would run it.
    server::ServerConfig server;
};

struct ServerLoadReport {
    long long requests = 0;
    long long failed = 0;
    long long lostWrites = 0;
    long long battleReports = 0;  // campaign results the servers took after fighting them again
    long long lostAtOnce = 0;     // of them, missing from the read right after the write
    // Connections of slow and idle clients that the servers closed (they reconnect at once).
    long long slowCut = 0, idleCut = 0;
    double seconds = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    double loadBefore = 0, loadAfter = 0;  // the machine's one-minute load average
    std::string firstFailure;
    double requestsPerSecond() const { return seconds > 0 ? requests / seconds : 0; }
};

class ServerLoad {
public:
    // Runs the load, prints the report; the exit status is 0 when nothing failed or was lost.
    static int run(const ServerLoadSettings& settings, std::ostream& out, std::ostream& err);
    static bool measure(const ServerLoadSettings& settings, ServerLoadReport& report, std::string* error);
};
