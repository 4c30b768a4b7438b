#pragma once
#include <CLI/CLI.hpp>

#include "GameStart.h"
#include "KvOptions.h"

// kv play SCRIPT: starts the game headless at the start screen, against the servers of the
// settings or of --account-url / --game-url, plays an input script on its screens and prints where
// the game stands as one JSON object. The command's exit status goes to exitCode.
void addPlayCommand(CLI::App& app, const KvOptions& options, int& exitCode);

// The command's work: the exit status, 0 when the whole script was played.
int playScript(const KvOptions& options, const std::string& scriptFile, int settleFrames,
               const ServerUrls& servers);
