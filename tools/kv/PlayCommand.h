#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"

// kv play SCRIPT: starts the game headless and plays an input script on its screens.
// The command's exit status goes to exitCode.
void addPlayCommand(CLI::App& app, const KvOptions& options, int& exitCode);
