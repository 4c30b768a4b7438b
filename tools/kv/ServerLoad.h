#pragma once
// A load run against a local server pair: clients on loopback, each looping over a login, the
// collection, its army and a change to the army for a fixed time. Every change is read back at
// once and again at the end; a change that is not there is a lost write.
#include <iosfwd>
#include <string>

#include "server/ServerConfig.h"

struct ServerLoadSettings {
    int clients = 50;
    int seconds = 30;
    std::string databasePath;  // empty: a new file in a temporary folder
    std::string hashCost = "interactive";
    // The servers' settings; the run chooses their database, workers and hashing threads.
    server::ServerConfig server;
};

struct ServerLoadReport {
    long long requests = 0;
    long long failed = 0;
    long long lostWrites = 0;
    double seconds = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    std::string firstFailure;
    double requestsPerSecond() const { return seconds > 0 ? requests / seconds : 0; }
};

class ServerLoad {
public:
    // Runs the load, prints the report; the exit status is 0 when nothing failed or was lost.
    static int run(const ServerLoadSettings& settings, std::ostream& out, std::ostream& err);
    static bool measure(const ServerLoadSettings& settings, ServerLoadReport& report, std::string* error);
};
