#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"

// kv army show TEXT|@FILE [--json] and kv army roundtrip TEXT|@FILE: a designer's view of a tagged
// army text, decoded against the data folder's definitions.
void addArmyCommand(CLI::App& app, const KvOptions& options, int& exitCode);
