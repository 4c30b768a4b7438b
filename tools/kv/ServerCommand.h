#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"

// kv server --port N --db FILE: the local account and game servers, until interrupted.
// kv server-load: many clients against a local server pair; throughput, latency, failures.
void addServerCommand(CLI::App& app, const KvOptions& options, int& exitCode);
