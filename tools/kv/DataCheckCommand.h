#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"

// kv data check [--json]: loads the data folder, checks it, prints the record counts and the problems.
void addDataCommand(CLI::App& app, const KvOptions& options, int& exitCode);
