#pragma once
#include <CLI/CLI.hpp>

#include "KvOptions.h"

// kv game: the local account and game servers on free loopback ports, and the game against them,
// in a window; with --script, headless, playing an input script as kv play does.
void addGameCommand(CLI::App& app, const KvOptions& options, int& exitCode);
