#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"

// kv sim --runs N --jobs J [battle options] [--json]: N battles of the same armies with seeds 1 to
// N, spread over worker processes, summed up as win, draw and loss rates, turns and survivors.
void addSimCommand(CLI::App& app, const KvOptions& options, int& exitCode);
