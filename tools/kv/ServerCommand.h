#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"
#include "server/ServerConfig.h"

// kv server --port N --db FILE: the local account and game servers, until interrupted.
// kv server-load: many clients against a local server pair; throughput, latency, failures.
void addServerCommand(CLI::App& app, const KvOptions& options, int& exitCode);

// The account server's port when --port is not given (the game server takes the next): the
// ports of the game's default server addresses, so that kv server and the game find each other.
inline constexpr int DEFAULT_SERVER_PORT = 8601;

// Applies the kv options and gives the local servers' default settings, reading the game's
// definitions from the data folder those options chose.
server::ServerConfig kvServerConfig(const KvOptions& options);
